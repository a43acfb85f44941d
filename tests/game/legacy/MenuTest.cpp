// The classic menu: the showroom's buying and selecting, the level lists, the
// music toggle, the mode panel after a win; and the store pager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/legacy/Menu.h"
#include "game/legacy/StoreManager.h"
#include "game/state/PrefKeys.h"
#include "support/SceneHarness.h"

using namespace engine;
using testing_support::SceneHarness;

namespace {

// A showroom of three ships priced 0, 300 and 900, with every widget the menu uses.
struct MenuScene {
    game::Menu* m = nullptr;
    GameObject* Obj(SceneHarness& h, const std::string& name, bool active = true) {
        GameObject* g = h.Create(name);
        g->SetActive(active);
        return g;
    }
    // Store any preferences before constructing this: the step at the end lets the menu start and
    // read them, so later writes come too late for its starting state.
    explicit MenuScene(SceneHarness& h) {
        for (int k = 0; k < 3; ++k) {
            const std::string path = "Showroom/Ship" + std::to_string(k);
            // The ships need no content, since the tests look at their names alone. A spawned one
            // is named after the last part of its path, as in "Ship0(Clone)". An earlier test may
            // have registered the path already.
            if (!Templates::Has(path)) Templates::Register(path, [](GameObject&) {});
        }
        h.Build([&] {
            m = h.Create("LegacyMenu")->AddComponent<game::Menu>();
            m->PlayerCars = {"Showroom/Ship0", "Showroom/Ship1", "Showroom/Ship2"};
            // Prices match PlayerCars by index, so both lists must keep the same length and order.
            m->CarUnlockingPoints = {0, 300, 900};
            m->spwanPosition = Obj(h, "Spot");
            m->TotalScore = Obj(h, "TotalScore")->AddComponent<Text>();
            m->CarPrice = Obj(h, "CarPrice")->AddComponent<Text>();
            m->carPurchasingInfoText = Obj(h, "Info")->AddComponent<Text>();
            m->SelectBTN = Obj(h, "Select");
            m->BuyBTN = Obj(h, "Buy");
            // Panels that a test expects to open start hidden, so finding them active later shows
            // that the menu did it.
            m->CoinsInfoPanel = Obj(h, "CoinsInfoPanel", false);
            m->soundimage = Obj(h, "MusicButton")->AddComponent<Image>();
            m->MusicObject = Obj(h, "Music");
            m->MenuPanel = Obj(h, "MenuPanel");
            m->ModePanel = Obj(h, "ModePanel", false);
            m->ShipSelectionPanel = Obj(h, "ShipSelectionPanel", false);
            m->ShipCamera = Obj(h, "ShipCamera", false);
            m->MenuCamera = Obj(h, "MenuCamera");
            for (int k = 1; k <= 3; ++k) {
                // The AA and BB lists get buttons of their own, so the two counters can be checked
                // apart. Just the first entry starts open; the menu has to open the rest from the
                // stored counters.
                for (auto* list : {&m->levelsbuttonAA, &m->levelsbuttonBB}) {
                    auto* b = Obj(h, "Level" + std::to_string(k))->AddComponent<Button>();
                    b->SetInteractable(k == 1);
                    list->emplace_back(b);
                }
                // The first level has no lock, yet a null entry is stored for it so that lock k
                // and button k stay the same level.
                for (auto* locks : {&m->levelsLockAA, &m->levelsLockBB})
                    locks->emplace_back(k == 1 ? nullptr : Obj(h, "Lock" + std::to_string(k)));
            }
        });
        h.Step(1);
    }
    // The name of the ship now on display, or an empty string when there is none.
    std::string shown() const { return m->SpawnPiont ? m->SpawnPiont->name : ""; }
};

int Score() { return PrefStore::GetInt(game::keys::Score); }

}  // namespace

// One visit to ship 1 at price 300. The field bought means owned at the end, so it is also true
// for a ship that was owned before and cost nothing now.
struct BuyCase {
    const char* name;
    int score;
    bool ownedBefore;
    bool bought;
    int scoreAfter;
    const char* message;  // nullptr: no message panel
};

class ShowroomBuy : public ::testing::TestWithParam<BuyCase> {};

TEST_P(ShowroomBuy, BuysWithScoreOrSaysItIsShort) {
    const BuyCase& c = GetParam();
    SceneHarness h;
    PrefStore::SetInt(game::keys::Score, c.score);
    if (c.ownedBefore) PrefStore::SetInt("car1", 1);
    MenuScene s(h);
    s.m->NextCar();  // ship 1, price 300
    // Buy and Select are never offered together: which one shows depends on whether the ship is
    // owned.
    EXPECT_EQ(s.m->BuyBTN->activeSelf(), !c.ownedBefore);
    EXPECT_EQ(s.m->SelectBTN->activeSelf(), c.ownedBefore);
    if (!c.ownedBefore) {
        EXPECT_EQ(s.m->CarPrice->text(), "300");
        s.m->BuyVehicle();
    }
    EXPECT_EQ(PrefStore::GetInt("car1"), c.bought ? 1 : 0);
    EXPECT_EQ(Score(), c.scoreAfter);
    // The total on screen must match the stored score at once, with no step in between.
    EXPECT_EQ(s.m->TotalScore->text(), std::to_string(c.scoreAfter));
    EXPECT_FALSE(s.m->BuyBTN->activeSelf());  // bought, owned, or hidden until the next browse
    EXPECT_EQ(s.m->SelectBTN->activeSelf(), c.bought);
    EXPECT_EQ(s.m->CoinsInfoPanel->activeSelf(), c.message != nullptr);
    if (c.message) {
        EXPECT_EQ(s.m->carPurchasingInfoText->text(), c.message);
    }
    // Selecting a ship that was not bought must leave the stored choice alone; the key then reads
    // as 0.
    s.m->SelectCar();
    EXPECT_EQ(PrefStore::GetInt(game::keys::selectcar), c.bought ? 1 : 0);
}

// Exactly 300 is enough and leaves 0, and 1000 leaves 700. At 299, one short, nothing is taken and
// the message says so. An owned ship shows no message and keeps the score at 50.
INSTANTIATE_TEST_SUITE_P(Cases, ShowroomBuy,
                         ::testing::Values(BuyCase{"EnoughScore", 300, false, true, 0, "Ship Purchased..!!"},
                                           BuyCase{"MoreThanEnough", 1000, false, true, 700, "Ship Purchased..!!"},
                                           BuyCase{"OneShort", 299, false, false, 299, "Insufficient Score..!!"},
                                           BuyCase{"AlreadyOwned", 50, true, true, 50, nullptr}),
                         [](const ::testing::TestParamInfo<BuyCase>& i) { return i.param.name; });

TEST(Showroom, BrowsingStoresOnlyShipsAlreadyBoughtAndStopsAtTheEnds) {
    SceneHarness h;
    PrefStore::SetInt("car2", 1);
    MenuScene s(h);
    EXPECT_EQ(s.shown(), "Ship0(Clone)");
    s.m->PreCar();  // at the first ship: nothing
    EXPECT_EQ(s.m->car, 0);
    s.m->NextCar();  // ship 1 is not owned
    EXPECT_EQ(s.shown(), "Ship1(Clone)");
    // Neither the start on ship 0 nor the look at an unowned ship has written a choice, so the key
    // does not exist yet.
    EXPECT_FALSE(PrefStore::HasKey(game::keys::selectcar));
    s.m->NextCar();  // ship 2 is owned
    EXPECT_EQ(PrefStore::GetInt(game::keys::selectcar), 2);
    s.m->NextCar();  // the last ship: nothing
    EXPECT_EQ(s.m->car, 2);
    // The count waits a step, which gives the ships replaced while browsing time to leave the
    // scene.
    h.Step(1);
    int shownShips = 0;
    for (const char* n : {"Ship0(Clone)", "Ship1(Clone)", "Ship2(Clone)"}) shownShips += GameObject::Find(n) ? 1 : 0;
    EXPECT_EQ(shownShips, 1);  // the showroom shows one ship at a time
}

// The stored choice, whether ship 2 is owned, and the ship that must be on display in the end.
struct StoredCase {
    int stored;
    bool ownedTwo;
    int shownShip;
};

class ShowroomStart : public ::testing::TestWithParam<StoredCase> {};

TEST_P(ShowroomStart, StartsOnAValidOwnedShip) {
    SceneHarness h;
    const StoredCase& c = GetParam();
    if (c.ownedTwo) PrefStore::SetInt("car2", 1);
    // The scene starts the showroom on the stored ship.
    PrefStore::SetInt(game::keys::selectcar, c.stored);
    for (int k = 0; k < 3; ++k) {
        const std::string path = "Showroom/Ship" + std::to_string(k);
        if (!Templates::Has(path)) Templates::Register(path, [](GameObject&) {});
    }
    game::Menu* m = nullptr;
    // This builds a bare menu instead of a MenuScene, because the starting index must be set
    // before the menu starts. No texts, buttons or panels are assigned, so starting must also work
    // without them.
    h.Build([&] {
        m = h.Create("LegacyMenu")->AddComponent<game::Menu>();
        m->PlayerCars = {"Showroom/Ship0", "Showroom/Ship1", "Showroom/Ship2"};
        m->CarUnlockingPoints = {0, 300, 900};
        m->car = c.stored;
    });
    h.Step(1);
    EXPECT_EQ(m->car, c.shownShip);
    // The name is read through this reference on the next line, so the test has to stop here if no
    // ship was spawned.
    ASSERT_TRUE(m->SpawnPiont);
    EXPECT_EQ(m->SpawnPiont->name, "Ship" + std::to_string(c.shownShip) + "(Clone)");
}

// An index outside the list is first pulled to the nearest end, and an unowned ship then falls
// back to ship 0. So 99 becomes 2 and stays there if ship 2 is owned, else it becomes 0; -4
// becomes 0; and 1, in range but not owned, becomes 0.
INSTANTIATE_TEST_SUITE_P(Cases, ShowroomStart,
                         ::testing::Values(StoredCase{2, true, 2}, StoredCase{99, true, 2}, StoredCase{99, false, 0},
                                           StoredCase{-4, true, 0}, StoredCase{1, false, 0}));

// The stored counter of each list and the buttons expected open. Index k stands for level k + 1.
struct ListCase {
    int counterA, counterB;
    std::vector<bool> openA, openB;
};

class LevelLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(LevelLists, OpenEntriesTwoUpToTheirCounter) {
    SceneHarness h;
    const ListCase& c = GetParam();
    PrefStore::SetInt(game::keys::levelslockAA, c.counterA);
    PrefStore::SetInt(game::keys::levelslockBB, c.counterB);
    MenuScene s(h);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(s.m->levelsbuttonAA[k]->interactable(), c.openA[k]) << "A" << k + 1;
        EXPECT_EQ(s.m->levelsbuttonBB[k]->interactable(), c.openB[k]) << "B" << k + 1;
        // Level 1 has a null lock, so the lock checks begin at the second entry. A lock shows
        // exactly when its button is closed.
        if (k > 0) {
            EXPECT_EQ(s.m->levelsLockAA[k]->activeSelf(), !c.openA[k]);
            EXPECT_EQ(s.m->levelsLockBB[k]->activeSelf(), !c.openB[k]);
        }
    }
}

// A counter of n opens the levels up to n. Level 1 is open even at 0, and 9 opens all three
// without running past the list. The two counters differ in each case, so a mix-up of the lists
// would show.
INSTANTIATE_TEST_SUITE_P(Counters, LevelLists,
                         ::testing::Values(ListCase{0, 1, {true, false, false}, {true, false, false}},
                                           ListCase{2, 0, {true, true, false}, {true, false, false}},
                                           ListCase{3, 2, {true, true, true}, {true, true, false}},
                                           ListCase{9, 3, {true, true, true}, {true, true, true}}));

TEST(ClassicMenu, AfterAWinOpensTheModePanelOnceAndLetsTheSoundPlay) {
    SceneHarness h;
    // The pause is global to the process, so it can still be on when the menu scene starts.
    AudioListener::SetPause(true);  // as a classic race's end panel leaves it
    // The Next flag is how a finished race tells the menu to open on the mode panel.
    PrefStore::SetInt(game::keys::Next, 1);
    MenuScene s(h);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_TRUE(s.m->ModePanel->activeSelf());
    EXPECT_FALSE(s.m->MenuPanel->activeSelf());
    // The menu clears the flag as it uses it, so the following start shows the normal menu panel
    // again.
    EXPECT_EQ(PrefStore::GetInt(game::keys::Next), 0);
    s.m->PlayClick();
    EXPECT_TRUE(s.m->ShipSelectionPanel->activeSelf());
    EXPECT_TRUE(s.m->ShipCamera->activeSelf());
    EXPECT_FALSE(s.m->MenuCamera->activeSelf());
    // Back leads to the menu panel, not to the mode panel the player came from, and puts the
    // cameras back as well.
    s.m->ShipSelection_BackClick();
    EXPECT_TRUE(s.m->MenuPanel->activeSelf());
    EXPECT_FALSE(s.m->ShipCamera->activeSelf());
}

TEST(ClassicMenu, MusicToggleFollowsTheStoredChoice) {
    SceneHarness h;
    // The stored value is reversed from what one might expect: 1 means the music is off and 0
    // means it is on.
    PrefStore::SetInt(game::keys::Music, 1);
    MenuScene s(h);
    EXPECT_FALSE(s.m->MusicObject->activeSelf());
    EXPECT_EQ(s.m->soundimage->sprite, s.m->musicoff);
    s.m->CheckMusic();  // the first press turns it on
    EXPECT_TRUE(s.m->MusicObject->activeSelf());
    EXPECT_EQ(s.m->soundimage->sprite, s.m->musicon);
    EXPECT_EQ(PrefStore::GetInt(game::keys::Music), 0);
    // A second press must undo the first completely: the object, and the stored value back to 1.
    s.m->CheckMusic();
    EXPECT_FALSE(s.m->MusicObject->activeSelf());
    EXPECT_EQ(PrefStore::GetInt(game::keys::Music), 1);
}

TEST(StorePager, PagesThroughThreePagesAndStaysWithinThem) {
    SceneHarness h;
    game::StoreManager* s = nullptr;
    // Pages and tabs pair up by index, and the counter is an index into both.
    std::vector<GameObject*> pages, tabs;
    h.Build([&] {
        s = h.Create("Store")->AddComponent<game::StoreManager>();
        for (int k = 0; k < 3; ++k) {
            pages.push_back(h.Create("Page" + std::to_string(k)));
            // The pages start with the first one active, but the tabs are all left active. The
            // "100" expected for the tabs below is therefore the pager's own doing on start.
            pages.back()->SetActive(k == 0);
            tabs.push_back(h.Create("Tab" + std::to_string(k)));
            s->storePanels.emplace_back(pages.back());
            s->mainButtonSelector.emplace_back(tabs.back());
        }
        s->previousButton = h.Create("Previous");
        s->nextButton = h.Create("Next");
    });
    h.Step(1);
    // Writes a list as one digit per object, so "001" means that just the third is active. A
    // single comparison then also catches a page left open by mistake.
    auto shown = [](const std::vector<GameObject*>& v) {
        std::string out;
        for (GameObject* g : v) out += g->activeSelf() ? '1' : '0';
        return out;
    };
    EXPECT_FALSE(s->previousButton->activeSelf());
    EXPECT_EQ(shown(tabs), "100");
    s->NextStorePanel();
    s->NextStorePanel();
    EXPECT_EQ(s->counter, 2);
    EXPECT_EQ(shown(pages), "001");
    EXPECT_EQ(shown(tabs), "001");
    // At either end the arrow that would lead out of the range is hidden.
    EXPECT_FALSE(s->nextButton->activeSelf());
    EXPECT_TRUE(s->previousButton->activeSelf());
    s->NextStorePanel();  // past the last page: nothing
    EXPECT_EQ(s->counter, 2);
    EXPECT_EQ(shown(pages), "001");
    // An index with no page is ignored and the pager stays on page 2.
    s->MainButtons(7);
    EXPECT_EQ(s->counter, 2);
    // A jump by tab must refresh both arrows, as a step by arrow does.
    s->MainButtons(0);
    EXPECT_FALSE(s->previousButton->activeSelf());
    EXPECT_TRUE(s->nextButton->activeSelf());
    EXPECT_EQ(shown(tabs), "100");
    s->PreviousStorePanel();  // before the first page: nothing
    EXPECT_EQ(s->counter, 0);
}
