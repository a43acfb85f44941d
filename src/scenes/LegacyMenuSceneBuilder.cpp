/*
 * Builds the classic menu as one scene and connects its widgets to a single game::Menu component.
 * That component is the shared state: the builders store the panels, labels, buttons and cameras
 * they make in its fields, and most click handlers call back into it. The guide is the exception,
 * as it runs on its own pager and is handed to the main panel as a pointer. From the showroom,
 * selecting a ship leads to the mode panel, where a race button loads its scene.
 */
#include "scenes/LegacyMenuSceneBuilder.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Content.h"
#include "engine/render/Light.h"
#include "engine/render/WaterSurface.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/legacy/Menu.h"
#include "game/legacy/StoreManager.h"
#include "scenes/LegacyRaceSceneBuilder.h"
#include "scenes/LegacyTemplates.h"
#include "scenes/LegacyUi.h"

namespace scenes {

using namespace engine;
using namespace legacy_ui;

namespace {

GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    return World::Get().CreateObject(name, parent);
}

// Returns the panel still switched on. The showroom and mode panel builders switch theirs off once
// filled, so of the three screens only the main panel is on when the build ends.
GameObject* Screen(const std::string& name, GameObject* canvas, const std::string& title) {
    GameObject* p = Group(name, canvas);
    Label("Title", p, title, kTop, {0.f, -70.f}, {900.f, 90.f}, 60.f, kGold);
    return p;
}

void BuildWorld(game::Menu& m) {
    GameObject* sun = Make("Sun");
    sun->AddComponent<Light>();
    sun->transform().SetEulerAngles({45.f, -35.f, 0.f});
    Make("Sea")->AddComponent<WaterSurface>();
    GameObject* spot = Make("ShowroomSpot");
    // Both cameras are aimed around this spot. The showroom camera looks at a point 0.5 above it
    // (0.8 against 0.3), while the menu camera aims 3 units to the side in x, which keeps the spot
    // off the centre of its view.
    spot->transform().SetPositionAndRotation({0.f, 0.3f, 0.f}, Quat::Euler(0.f, 140.f, 0.f));
    m.spwanPosition = spot;
    // The menu camera looks over the water at the ship; the showroom camera close up.
    auto camera = [](const std::string& name, const Vector3& at, const Vector3& look) {
        GameObject* g = Make(name);
        g->AddComponent<Camera>();
        // The listener sits on the camera object, so switching the object changes the view and the
        // point of hearing together.
        g->AddComponent<AudioListener>();
        // The look point becomes a direction by subtracting the position: for the menu camera {-3,
        // 1, 0} minus {-9, 4, -12} gives {6, -3, 12}. The two points must differ, or there is no
        // direction to turn to.
        g->transform().SetPositionAndRotation(at, Quat::LookRotation(look - at));
        return g;
    };
    m.MenuCamera = camera("MenuCamera", {-9.f, 4.f, -12.f}, {-3.f, 1.f, 0.f});
    m.ShipCamera = camera("ShipCamera", {-5.5f, 2.6f, -6.5f}, {0.f, 0.8f, 0.f});
    // One camera starts off, as otherwise two views and two listeners would be active at once.
    m.ShipCamera->SetActive(false);
    GameObject* music = Make("MenuMusic");
    auto* source = music->AddComponent<AudioSource>();
    source->clip = AudioLibrary::Clip("Music2");
    source->loop = true;
    source->playOnAwake = true;
    source->volume = 0.6f;
    m.MusicObject = music;
}

// The guide comes in as a parameter because its button captures the object itself, while the other
// panels are read from the component when a button is clicked.
void BuildMainPanel(game::Menu& m, GameObject* canvas, GameObject* guide) {
    GameObject* p = Screen("MenuPanel", canvas, "CLASSIC RACES");
    m.MenuPanel = p;
    // The handlers run after this function has returned, so they copy this pointer. The Menu must
    // live as long as its buttons can be clicked.
    game::Menu* menu = &m;
    Btn("PlayButton", p, "PLAY", kMid, {-380.f, 60.f}, {360.f, 84.f})->AddListener(menu, [menu] { menu->PlayClick(); });
    Btn("GuideButton", p, "HOW TO PLAY", kMid, {-380.f, -40.f}, {320.f, 66.f})->AddListener(menu, [menu, guide] {
        menu->Activatepanel(guide);
    });
    Btn("MainMenuButton", p, "MAIN MENU", kMid, {-380.f, -125.f}, {320.f, 66.f})->AddListener(menu, [] {
        SceneManager::LoadScene("Menu");
    });
    Button* musicButton = Btn("MusicButton", p, "", kBottomLeft, {80.f, 70.f}, {80.f, 80.f}, "music");
    musicButton->AddListener(menu, [menu] { menu->CheckMusic(); });
    // The icon and its two sprite names are handed over together. The button is created with the
    // same sprite as musicon, so it starts out showing that state.
    m.soundimage = musicButton->gameObject()->GetComponent<Image>();
    m.musicon = "music";
    m.musicoff = "close";
}

void BuildShowroom(game::Menu& m, GameObject* canvas) {
    GameObject* p = Screen("ShipSelectionPanel", canvas, "SHOWROOM");
    m.ShipSelectionPanel = p;
    game::Menu* menu = &m;
    GameObject* score = Node("ScoreBox", p, kTopRight, {-150.f, -60.f}, {240.f, 80.f});
    Picture(score, "panel", kShade);
    Label("Caption", score, "SCORE", kMid, {0.f, 20.f}, {220.f, 30.f}, 20.f, kGold);
    m.TotalScore = Label("TotalScore", score, "0", kMid, {0.f, -12.f}, {220.f, 40.f}, 34.f);
    m.CarName = Label("ShipName", p, "", kTop, {0.f, -150.f}, {600.f, 56.f}, 40.f);
    Btn("PreButton", p, "", {0.f, 0.5f}, {90.f, 0.f}, {100.f, 100.f}, "back")->AddListener(menu, [menu] {
        menu->PreCar();
    });
    Btn("NextButton", p, "", {1.f, 0.5f}, {-90.f, 0.f}, {100.f, 100.f}, "next")->AddListener(menu, [menu] {
        menu->NextCar();
    });
    Button* select = Btn("SelectButton", p, "SELECT", kBottom, {0.f, 80.f}, {300.f, 76.f});
    // The order counts: the ship is chosen first, then the showroom's own back step runs, and the
    // main panel is hidden after it, so this hide has the last word on that panel. ModePanel is
    // not built yet when the handler is attached, which works because the field is read at click
    // time.
    select->AddListener(menu, [menu] {
        menu->SelectCar();
        menu->ShipSelection_BackClick();
        menu->Deactivatepanel(menu->MenuPanel.get());
        menu->Activatepanel(menu->ModePanel.get());
    });
    m.SelectBTN = select->gameObject();
    // Buy has the same place and size as Select, so the two cover each other unless one is hidden.
    // That is why both objects are stored in the component.
    Button* buy = Btn("BuyButton", p, "", kBottom, {0.f, 80.f}, {300.f, 76.f}, "button", kGold);
    buy->AddListener(menu, [menu] { menu->BuyVehicle(); });
    m.BuyBTN = buy->gameObject();
    Label("Caption", buy->gameObject(), "BUY", kMid, {-70.f, 0.f}, {120.f, 60.f}, 30.f);
    Picture(Node("Coin", buy->gameObject(), kMid, {20.f, 0.f}, {40.f, 40.f}), "coin");
    m.CarPrice = Label("CarPrice", buy->gameObject(), "", kMid, {90.f, 0.f}, {120.f, 60.f}, 30.f);
    Btn("BackButton", p, "", kTopLeft, {70.f, -70.f}, {80.f, 80.f}, "back")->AddListener(menu, [menu] {
        menu->ShipSelection_BackClick();
    });

    // The message is a child of the showroom panel, so it goes away with it. Being created after
    // the panel's other widgets, it is drawn over them.
    GameObject* info = Group("CoinsInfoPanel", p);
    Picture(info, "white", Color(0.f, 0.f, 0.f, 0.5f), true);
    Picture(Node("Box", info, kMid, {0.f, 0.f}, {560.f, 240.f}), "panel", kShade);
    m.carPurchasingInfoText = Label("InfoText", info, "", kMid, {0.f, 40.f}, {520.f, 60.f}, 36.f);
    GameObject* infoPanel = info;
    Btn("OkButton", info, "OK", kMid, {0.f, -60.f}, {200.f, 66.f})->AddListener(menu, [menu, infoPanel] {
        menu->Deactivatepanel(infoPanel);
    });
    m.CoinsInfoPanel = info;
    // Switched off by itself as well as through its parent, so opening the showroom does not bring
    // the message up with it.
    info->SetActive(false);
    p->SetActive(false);
}

// Walks the whole level table once per list and takes the entries with that list's letter. Buttons
// and locks are appended in table order, so their index follows the table and not the level
// number.
void BuildModePanel(game::Menu& m, GameObject* canvas) {
    GameObject* p = Screen("ModePanel", canvas, "CHOOSE A RACE");
    m.ModePanel = p;
    game::Menu* menu = &m;
    const struct {
        char list;
        const char* title;
        float x;
    } lists[] = {{'A', "HARBOUR CUP", -260.f}, {'B', "OPEN SEA CUP", 260.f}};
    for (const auto& l : lists) {
        GameObject* box = Node(std::string("List") + l.list, p, kMid, {l.x, -20.f}, {460.f, 420.f});
        Picture(box, "panel", kShade);
        Label("Title", box, l.title, kTop, {0.f, -40.f}, {420.f, 50.f}, 32.f, kGold);
        // Moves down only after a button is placed, since entries of the other list are skipped
        // before the step. Three races in one list would sit at 90, -10 and -110.
        float y = 90.f;
        for (const LegacyLevel& level : LegacyLevels()) {
            if (level.list != l.list) continue;
            // Level 2 with rings reads "RACE 2 - RINGS"; without them it is just "RACE 2".
            const std::string caption = "RACE " + std::to_string(level.level) + (level.rings ? " - RINGS" : "");
            Button* b = Btn("Level" + std::to_string(level.level), box, caption, kMid, {0.f, y}, {380.f, 76.f});
            // The handler keeps its own copy of the scene name, so it does not lean on the loop's
            // variables.
            const std::string scene = level.scene;
            b->AddListener(menu, [menu, scene] { menu->loadScene(scene); });
            // Stays null for level 1 but is still appended below, so that lock i belongs to button
            // i. Code that walks the lock lists has to allow for the empty entry.
            GameObject* lock = nullptr;
            // Level 1 of each list starts open, while higher levels start unclickable with a lock
            // picture on the button.
            if (level.level > 1) {
                b->SetInteractable(false);
                lock = Node("Lock", b->gameObject(), {1.f, 0.5f}, {-36.f, 0.f}, {48.f, 48.f});
                Picture(lock, "lock", Color(0.1f, 0.1f, 0.15f, 1.f));
            }
            (l.list == 'A' ? m.levelsbuttonAA : m.levelsbuttonBB).emplace_back(b);
            (l.list == 'A' ? m.levelsLockAA : m.levelsLockBB).emplace_back(lock);
            y -= 100.f;
        }
    }
    Btn("BackButton", p, "", kTopLeft, {70.f, -70.f}, {80.f, 80.f}, "back")->AddListener(menu, [menu, p] {
        menu->Deactivatepanel(p);
        menu->Activatepanel(menu->MenuPanel.get());
    });
    p->SetActive(false);
}

// The guide: three pages with tabs, paged by the store pager.
GameObject* BuildGuide(GameObject* canvas) {
    GameObject* p = Group("GuidePanel", canvas);
    Picture(p, "white", Color(0.f, 0.f, 0.f, 0.55f), true);
    Picture(Node("Box", p, kMid, {0.f, -10.f}, {900.f, 520.f}), "panel", kShade);
    auto* pager = p->AddComponent<game::StoreManager>();
    const struct {
        const char* tab;
        const char* text;
    } pages[] = {{"CHECKPOINTS",
                  "Race one lap from the grid to the finish arch.\nStray off the course or fall behind\n"
                  "and you are put back at the last point you reached.\nOnly first place wins the race."},
                 {"RINGS",
                  "On ring races, drive through the golden rings.\nEach ring shown pays 5 points.\n"
                  "Every hard knock costs one of your hits:\nrun out of hits and the race is lost."},
                 {"JUMP PADS",
                  "A jump pad boosts your engine for 3 seconds\nand pays 10 points.\n"
                  "Winning a race pays 100 more. Spend your score\non faster ships in the showroom."}};
    game::StoreManager* s = pager;
    // Tab marks and pages are appended in step, so index k means the same topic in both pager
    // lists. The tabs land at x = -280, 0 and 280, and page 0 is the one left on.
    for (int k = 0; k < 3; ++k) {
        const float x = -280.f + 280.f * static_cast<float>(k);
        Button* tab = Btn(std::string("Tab") + std::to_string(k), p, pages[k].tab, kMid, {x, 190.f}, {250.f, 60.f});
        GameObject* mark = Node("Selected", tab->gameObject(), kBottom, {0.f, -8.f}, {220.f, 8.f});
        Picture(mark, "white", kGold);
        pager->mainButtonSelector.emplace_back(mark);
        GameObject* page = Node("Page" + std::to_string(k), p, kMid, {0.f, -20.f}, {820.f, 300.f});
        Label("Text", page, pages[k].text, kMid, {0.f, 0.f}, {800.f, 280.f}, 30.f);
        page->SetActive(k == 0);
        pager->storePanels.emplace_back(page);
    }
    // The handlers are attached in a second pass, once the pager holds all its pages and marks.
    // The first pass kept no tab pointers, so each tab is found again by name, and the names built
    // in the two loops must agree.
    for (int k = 0; k < 3; ++k) {
        auto tab = p->transform().Find("Tab" + std::to_string(k))->gameObject()->GetComponent<Button>();
        tab->AddListener(s, [s, k] {
            // Leaves one page on: with k = 1, pages 0 and 2 go off and page 1 comes on. The pager
            // then gets the same index, which keeps its marks and arrows in line with a page
            // opened by tab.
            for (int i = 0; i < 3; ++i)
                if (s->storePanels[static_cast<size_t>(i)]) s->storePanels[static_cast<size_t>(i)]->SetActive(i == k);
            s->MainButtons(k);
        });
    }
    pager->previousButton = Btn("PreviousButton", p, "", kMid, {-380.f, -200.f}, {80.f, 80.f}, "back")->gameObject();
    pager->nextButton = Btn("NextButton", p, "", kMid, {380.f, -200.f}, {80.f, 80.f}, "next")->gameObject();
    pager->previousButton->GetComponent<Button>()->AddListener(s, [s] { s->PreviousStorePanel(); });
    pager->nextButton->GetComponent<Button>()->AddListener(s, [s] { s->NextStorePanel(); });
    GameObject* self = p;
    Btn("CloseButton", p, "CLOSE", kMid, {0.f, -200.f}, {220.f, 66.f})->AddListener(s, [self] {
        self->SetActive(false);
    });
    p->SetActive(false);
    return p;
}

}  // namespace

// Templates are registered and content is built before any object is made. The scene argument is
// not used, as objects are created through the World.
void BuildLegacyMenuScene(Scene&) {
    RegisterLegacyTemplates();
    Content::Build();
    GameObject* menuObject = Make("LegacyMenu");
    auto* m = menuObject->AddComponent<game::Menu>();
    m->PlayerCars = LegacyShowroomPaths();
    // Price and name are appended in the same pass, so one index gives both for a ship. The paths
    // come from a separate call and need the same ship order for that index to fit them too.
    for (const LegacyShip& s : LegacyShips()) {
        m->CarUnlockingPoints.push_back(s.price);
        m->CarNames.push_back(s.title);
    }
    BuildWorld(*m);

    GameObject* canvas = Make("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform::Of(canvas);
    // Built first because the main panel's button needs the pointer. That also makes it the first
    // child of the canvas, so it has to be moved to the end afterwards.
    GameObject* guide = BuildGuide(canvas);
    BuildMainPanel(*m, canvas, guide);
    BuildShowroom(*m, canvas);
    BuildModePanel(*m, canvas);
    guide->transform().SetAsLastSibling();  // drawn over the screens
}

}  // namespace scenes
