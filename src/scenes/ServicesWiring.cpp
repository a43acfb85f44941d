/*
 * Builds the advert, link and reminder objects on top of a finished menu or level scene, and
 * connects their buttons to the service components. Both entry points add the same advert objects
 * first, then their own interface through a short-lived `Builder`. The click handlers hold plain
 * pointers to the components and panels made here, not to the builder. Text references such as the
 * cash counter are copied out of the menu or race object, so those must be filled in before either
 * entry point runs.
 */
#include "scenes/ServicesWiring.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/MainMenuTiderunnerz.h"
#include "game/menu/RewardAdController.h"
#include "game/race/CheckCompleteBtns.h"
#include "game/race/DoubleTheScore.h"
#include "game/race/RaceManager.h"
#include "game/services/AdsCallerManager.h"
#include "game/services/CrossPromoBtnScript.h"
#include "game/services/LocalNotficationAndroidNew.h"
#include "game/services/PlayservicesChecker.h"
#include "game/services/RectangleBannerAd_aa.h"
#include "game/services/ShareAndr.h"
#include "game/services/SocialScripttt.h"
#include "platform/services/HouseAdProvider.h"
#include "scenes/MenuUi.h"

namespace scenes {

using namespace engine;
using menu_ui::Builder;
using menu_ui::Style;

namespace {

constexpr Vector2 kMid = Builder::kCenter;

// The advert objects every scene holds: the manager (the first copy lives on
// as its own object, never on one a weak device removes), the services check
// and the scene's rectangle banner.
void AddAdverts() {
    World& w = World::Get();
    w.CreateObject("AdsCallerManager")->AddComponent<game::AdsCallerManager>();
    w.CreateObject("PlayservicesChecker")->AddComponent<game::PlayservicesChecker>();
    w.CreateObject("RectangleBanner")->AddComponent<game::RectangleBannerAd_aa>();
}

const menu_ui::Strings& MenuStrings() {
    // Loaded on the first call and kept for the rest of the run, so the menu and every level share
    // one table instead of reading it again for each scene.
    static menu_ui::Strings s = [] {
        menu_ui::Strings strings;
        strings.Load();
        return strings;
    }();
    return s;
}

// The panel takes its object name from the advert manager's constant, so the two cannot drift
// apart. It is built hidden, and the OK button only hides it again.
void BuildNoVideo(Builder& ui, GameObject* canvas) {
    GameObject* panel = ui.Panel(game::AdsCallerManager::kMenuNoVideo, canvas, Style::kDim, true);
    GameObject* box = ui.Box("Box", panel, {0.f, 0.f}, {680.f, 280.f}, Color::White());
    ui.Icon("Icon", box, "video", Builder::kTop, {0.f, -60.f}, {80.f, 80.f}, Style::kAccent);
    ui.Label("Message", box, "no_video", kMid, {0.f, 5.f}, {640.f, 90.f}, 26.f);
    GameObject* raw = panel;
    ui.MakeButton("OkButton", box, "ok", Builder::kBottom, {0.f, 50.f}, {220.f, 64.f}, panel,
                  [raw] { raw->SetActive(false); });
    panel->SetActive(false);
}

void BuildLinks(Builder& ui, GameObject* canvas) {
    // The components the buttons call sit on their own object, outside the canvas, so hiding the
    // links panel does not deactivate them.
    GameObject* holder = World::Get().CreateObject("Links");
    auto* social = holder->AddComponent<game::SocialScripttt>();
    auto* promo = holder->AddComponent<game::CrossPromoBtnScript>();
    auto* share = holder->AddComponent<game::ShareAndr>();

    GameObject* panel = ui.Panel("LinksPanel", canvas, Style::kDim, true);
    GameObject* box = ui.Box("Box", panel, {0.f, 0.f}, {1060.f, 600.f});
    ui.Value("Title", box, "Harbourlight Games", Builder::kTop, {0.f, -50.f}, {900.f, 60.f}, 40.f, Style::kAccent);
    // A caption is a label id, or a name shown as it is in every language.
    struct Link {
        const char* name;
        const char* caption;
        bool translated;
        std::function<void()> click;
    };
    // Adds one heading and a centred line of buttons at height `y`, with the heading 45 units
    // above. It captures by reference, which is fine because it is only called inside this
    // function; the click handlers outlive it and so capture by value.
    auto row = [&](const char* heading, bool translatedHeading, float y, const std::vector<Link>& links) {
        const std::string label = std::string(heading) + "Label";
        if (translatedHeading)
            ui.Label(label, box, heading, Builder::kTop, {0.f, y + 45.f}, {900.f, 36.f}, 24.f);
        else
            ui.Value(label, box, heading, Builder::kTop, {0.f, y + 45.f}, {900.f, 36.f}, 24.f);
        const float width = 190.f, gap = 14.f;
        // Gives the centre of the first button so that the whole row is centred on the box. Five
        // buttons take 5 * 204 - 14 = 1006 units, so the first centre is -503 + 95 = -408 and the
        // others follow at -204, 0, 204 and 408. The count is taken from the list, so the row with
        // the extra share button centres itself too. Six buttons would need 1210 units, more than
        // the 1060 of the box.
        const float left = -(static_cast<float>(links.size()) * (width + gap) - gap) / 2.f + width / 2.f;
        for (size_t i = 0; i < links.size(); ++i) {
            const Link& l = links[i];
            Button* b = ui.MakeButton(l.name, box, l.translated ? l.caption : "", Builder::kTop,
                                      {left + static_cast<float>(i) * (width + gap), y}, {width, 60.f}, holder, l.click,
                                      "button", Color::White(), 22.f);
            // The button's caption argument is a label id, so a plain name is not passed there;
            // the button gets an empty caption and the name is added as a separate text child.
            if (!l.translated)
                ui.Value("Label", b->gameObject(), l.caption, kMid, {0.f, 0.f}, {width - 12.f, 54.f}, 22.f);
        }
    };
    row("follow_us", true, -160.f,
        {{"FacebookButton", "Facebook", false, [social] { social->FBLikeBtn_Click(); }},
         {"InstagramButton", "Instagram", false, [social] { social->InstagramBtn_Click(); }},
         {"TwitterButton", "Twitter", false, [social] { social->TwitterBtn_Click(); }},
         {"LinkedInButton", "LinkedIn", false, [social] { social->LinkedInBtn_Click(); }},
         {"WebsiteButton", "web_site", true, [social] { social->WebsiteBtn_Click(); }}});
    std::vector<Link> game = {
        {"RateUsButton", "rate_us", true, [social] { social->RateUsBtn_Click(); }},
        {"MoreGamesButton", "more_games", true, [social] { social->MoreGamesBtn_Click(); }},
        {"PrivacyButton", "privacy_policy", true, [social] { social->PrivacyPolicyBtn_Click(); }}};
    // The share sheet is Android's: the button exists only there.
    if (Device::platform() == Platform::Android)
        game.push_back({"ShareButton", "share", true, [share] { share->shareText(); }});
    row("TIDERUNNER", false, -290.f, game);
    row("our_games", true, -420.f,
        {{"Game1Button", "Reef Racer", false, [promo] { promo->Game_1_Btn_Click(); }},
         {"Game2Button", "Sky Ferry", false, [promo] { promo->Game_2_Btn_Click(); }},
         {"Game3Button", "Dune Buggy", false, [promo] { promo->Game_3_Btn_Click(); }}});
    GameObject* raw = panel;
    ui.MakeButton(
        "BackButton", box, "back", Builder::kBottom, {0.f, 50.f}, {220.f, 64.f}, panel,
        [raw] { raw->SetActive(false); }, "panel", Color::White());
    panel->SetActive(false);

    // The menu's own panel must already exist under the canvas. Without it the links panel is
    // still built, but no button here opens it.
    if (Transform* menuPanel = canvas->transform().Find("MenuPanel"))
        ui.MakeButton("LinksButton", menuPanel->gameObject(), "more", Builder::kBottom, {-150.f, 70.f}, {220.f, 66.f},
                      panel, [raw] { raw->SetActive(true); });
}

}  // namespace

void InstallHouseCreatives() {
    auto* house = dynamic_cast<platform::HouseAdProvider*>(&platform::Ads::Get());
    // Creatives only make sense for the house provider; with any other advert provider active this
    // does nothing.
    if (!house) return;
    const int prices[] = {15000, 30000, 40000, 50000, 60000, 70000, 80000, 90000};
    const Color hulls[] = {{0.95f, 0.45f, 0.05f, 1.f}, {0.10f, 0.10f, 0.12f, 1.f}, {0.75f, 0.05f, 0.10f, 1.f},
                           {0.55f, 0.20f, 0.75f, 1.f}, {0.05f, 0.60f, 0.40f, 1.f}, {0.98f, 0.85f, 0.05f, 1.f},
                           {0.20f, 0.75f, 0.95f, 1.f}, {0.90f, 0.10f, 0.60f, 1.f}};
    std::vector<platform::HouseCreative> creatives;
    // Boat 1 gets no promotion, so both tables start at boat 2 and are read at b - 2: boat 2 shows
    // 15000 cash and boat 9, the jet ski, 90000. Adding a boat means extending both tables
    // together with the loop bound. The prices here are only advert text.
    for (int b = 2; b <= 9; ++b) {
        platform::HouseCreative c;
        c.title =
            b == 9 ? "The jet ski is waiting in the garage" : "Boat " + std::to_string(b) + " is waiting in the garage";
        c.body = std::to_string(prices[b - 2]) + " cash";
        c.hull = hulls[b - 2];
        c.accent = Style::kAccent;
        creatives.push_back(c);
    }
    house->SetCreatives(std::move(creatives));
}

// The canvas must already hold the quit and menu panels, because they are looked up by path. If
// the quit button is not found, the reminders object still exists but nothing here calls its
// `QuitYes`.
void AddMenuServices(GameObject* canvas, game::MainMenuTiderunnerz& menu) {
    World& w = World::Get();
    InstallHouseCreatives();
    AddAdverts();
    w.CreateObject("RewardAdController")->AddComponent<game::RewardAdController>()->CashTextMenu = menu.CashText;
    auto* reminders = w.CreateObject("Notifications")->AddComponent<game::LocalNotficationAndroidNew>();
    // Confirming the quit schedules the reminders too.
    if (Transform* yes = canvas->transform().Find("QuitPanel/Box/YesButton"))
        if (auto* button = yes->gameObject()->GetComponent<Button>())
            button->AddListener(reminders, [reminders] { reminders->QuitYes(); });

    Builder ui(MenuStrings());
    BuildNoVideo(ui, canvas);
    BuildLinks(ui, canvas);
}

void AddLevelServices(game::RaceManager& race) {
    AddAdverts();
    GameObject* panel = race.CashUIPanel.get();
    // A race without a cash panel still gets the advert objects added above, just no doubling
    // button.
    if (!panel) return;
    Builder ui(MenuStrings());
    auto* doubler = panel->AddComponent<game::DoubleTheScore>();
    GameObject* group = ui.Node("DoubleReward", panel, {0.f, 0.5f}, {-110.f, 0.f}, {190.f, 80.f});
    // At 200 by 90 behind a button of 180 by 74, the glow shows as a rim of 10 units at the sides
    // and 8 above and below. It ignores touches so that it cannot take presses meant for the
    // button.
    GameObject* glow = ui.Node("Highlight", group, kMid, {0.f, 0.f}, {200.f, 90.f});
    auto* glowImage = glow->AddComponent<Image>();
    glowImage->sprite = "panel";
    glowImage->color = Style::kAccent.WithAlpha(0.45f);
    glowImage->raycastTarget = false;
    // The 2x badge stays after the payout; the video button over it goes.
    ui.Value("Badge", group, "2x", kMid, {0.f, 0.f}, {180.f, 74.f}, 44.f, Style::kAccent);
    // The caption is left empty because the button carries a video icon on its left and its own
    // "2x" text shifted to the right.
    Button* button = ui.MakeButton(
        "RewardButton", group, "", kMid, {0.f, 0.f}, {180.f, 74.f}, doubler,
        [doubler] { doubler->ShowRewardAd_BtnClick(); }, "button", Color::White());
    ui.Icon("Video", button->gameObject(), "video", {0.f, 0.5f}, {40.f, 0.f}, {52.f, 52.f});
    ui.Value("Label", button->gameObject(), "2x", kMid, {30.f, 0.f}, {90.f, 60.f}, 40.f, Color(0.1f, 0.1f, 0.15f))
        ->gameObject()
        ->AddComponent<game::CheckCompleteBtns>();
    Image* coin = ui.Icon("Coin", group, "coin", {1.f, 1.f}, {-6.f, -6.f}, {40.f, 40.f});
    // A radial fill of 0 draws nothing, so the coin starts unseen until its fill amount is raised.
    // It overlaps the button's top right corner, hence no touches here either.
    coin->fillMethod = FillMethod::Radial;
    coin->raycastTarget = false;
    coin->SetFillAmount(0.f);
    Text* message = ui.Value("VideoNotAvailable", group, "Video not available", {0.5f, 1.f}, {0.f, 26.f}, {360.f, 36.f},
                             24.f, Color(1.f, 0.55f, 0.45f));
    message->gameObject()->SetActive(false);

    // The doubler works only through these references, so they are set last, when every object
    // exists. `BtnOb2x` is the whole group and `RewadrdAdBtn` just the button inside it, which
    // lets the button go while the badge stays.
    doubler->BtnOb2x = group;
    doubler->RewadrdAdBtn = button->gameObject();
    doubler->AnimBtn = glow;
    doubler->DoubCoinImge = coin;
    doubler->VideoNotAvailable = message->gameObject();
    doubler->ScoreText = race.CashText;
}

}  // namespace scenes
