// The services in the built menu and level scenes.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "game/menu/MainMenuTiderunnerz.h"
#include "game/race/CheckCompleteBtns.h"
#include "game/race/DoubleTheScore.h"
#include "game/race/RaceManager.h"
#include "game/services/AdsCallerManager.h"
#include "game/services/RectangleBannerAd_aa.h"
#include "game/state/GmeObjNotDesScriptt.h"
#include "game/state/PrefKeys.h"
#include "platform/services/HouseAdProvider.h"
#include "platform/services/LocalNotifications.h"
#include "scenes/SceneList.h"
#include "support/SceneHarness.h"

namespace {

using namespace engine;

// Loads the menu and level scenes with the advert and notification providers installed, then
// checks the links, buttons and managers built into them. FindAny searches the roots of every
// loaded scene: the part of the path before the first slash must equal a root's name, and the rest
// is looked up below it, so "Canvas/QuitPanel" means QuitPanel under a root called Canvas. It
// returns the first match or null. A platform override or a stored device class has to be set
// before Load, because the scene is built to suit it.
GameObject* FindAny(const std::string& path) {
    const size_t slash = path.find('/');
    for (Scene* s : World::Get().loadedScenes())
        for (GameObject* r : s->roots()) {
            if (r->name != path.substr(0, slash)) continue;
            if (slash == std::string::npos) return r;
            // A root of the right name without the rest of the path does not end the search, since
            // another root may share the name.
            if (Transform* t = r->transform().Find(path.substr(slash + 1))) return t->gameObject();
        }
    return nullptr;
}

class ServicesWiring : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(TR_ASSETS_DIR);
        // Both providers are in place before any scene is loaded, so objects that ask for them as
        // they start find them.
        platform::Ads::Install(std::make_unique<platform::HouseAdProvider>());
        platform::LocalNotifications::Install(std::make_unique<platform::FileNotifications>());
        scenes::RegisterAll();
    }
    void TearDown() override {
        // The world is cleared while the providers are still installed, so nothing in a scene
        // outlives what it may call. Passing null then drops them, and the next test starts with
        // its own.
        World::Get().Reset();
        platform::Ads::Install(nullptr);
        platform::LocalNotifications::Install(nullptr);
    }
    void Load(int index) {
        SceneManager::LoadScene(index);
        // There is no explicit switch here: the single step makes the requested scene current, and
        // the second after it gives its objects time to start.
        h.Step(1);
        h.StepSeconds(1.f);
    }
    testing_support::SceneHarness h;
};

TEST_F(ServicesWiring, MenuTweetCarriesTheTitleAndTheStorePage) {
    Load(scenes::kMenuScene);
    auto* menu = FindObjectOfType<game::MainMenuTiderunnerz>(true);
    ASSERT_NE(menu, nullptr);
    for (const std::string* link : {&menu->twitterLinkAndroid, &menu->twitterLinkIos}) {
        EXPECT_NE(link->find("text=Tiderunner"), std::string::npos) << *link;
        // The address sits inside another link's query, so its "://" must appear percent-encoded
        // as %3A%2F%2F.
        EXPECT_NE(link->find("url=https%3A%2F%2F"), std::string::npos) << *link;
    }
    EXPECT_NE(menu->twitterLinkAndroid, menu->twitterLinkIos);
}

TEST_F(ServicesWiring, ShareButtonOnlyOnAndroid) {
    for (Platform p : {Platform::Android, Platform::Desktop, Platform::IPhone}) {
        SCOPED_TRACE(Device::PlatformName(p));
        Device::OverridePlatform(p);
        // The menu is loaded anew for each platform, as the share button is either built or left
        // out.
        Load(scenes::kMenuScene);
        // Present on all three platforms, which also shows that the box itself was built when the
        // share button is absent.
        EXPECT_NE(FindAny("Canvas/LinksPanel/Box/RateUsButton"), nullptr);
        EXPECT_EQ(FindAny("Canvas/LinksPanel/Box/ShareButton") != nullptr, p == Platform::Android);
    }
}

TEST_F(ServicesWiring, AdvertManagerOutlivesTheLowEndDeviceRemovals) {
    PrefStore::SetInt(game::keys::LowerDvc, 1);
    Load(scenes::kMenuScene);
    // Going on from the menu to a level puts the manager through a scene change, and it must still
    // be there afterwards.
    Load(scenes::kFirstLevelScene);
    EXPECT_EQ(FindObjectOfType<game::GmeObjNotDesScriptt>(true), nullptr);
    game::AdsCallerManager* m = game::AdsCallerManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name, "AdsCallerManager");
    // Exactly one: the level must not add a second manager beside the one that was carried over.
    EXPECT_EQ(FindObjectsOfType<game::AdsCallerManager>().size(), 1u);
    EXPECT_NE(FindObjectOfType<game::RectangleBannerAd_aa>(), nullptr);  // the level's own
}

TEST_F(ServicesWiring, WinPanelCarriesTheDoublingOffer) {
    Device::OverridePlatform(Platform::Android);  // a device with adverts
    Load(scenes::kFirstLevelScene);
    auto* rm = game::RaceManager::instance.get();
    ASSERT_NE(rm, nullptr);
    auto* doubler = rm->CashUIPanel->GetComponent<game::DoubleTheScore>();
    ASSERT_NE(doubler, nullptr);
    // The doubler must write to the very text that the race manager uses for the cash, so the
    // addresses are compared.
    EXPECT_EQ(doubler->ScoreText.get(), rm->CashText.get());
    EXPECT_NE(FindAny("Canvas/CashUIPanel/DoubleReward/RewardButton")->GetComponent<Button>(), nullptr);
    EXPECT_FALSE(FindAny("Canvas/CashUIPanel/DoubleReward/VideoNotAvailable")->activeSelf());
    // Once the panel shows, the button's caption holder has its text.
    rm->CashUIPanel->SetActive(true);
    // The step after activation lets the panel's scripts run before the caption is read.
    h.Step(1);
    auto* caption =
        FindAny("Canvas/CashUIPanel/DoubleReward/RewardButton/Label")->GetComponent<game::CheckCompleteBtns>();
    ASSERT_NE(caption, nullptr);
    ASSERT_TRUE(caption->BtnText);
    EXPECT_EQ(caption->BtnText->text(), "2x");
}

TEST_F(ServicesWiring, ConfirmingTheQuitSchedulesTheReminders) {
    Device::OverridePlatform(Platform::Android);
    Load(scenes::kMenuScene);
    // Empties the list first, so the four counted below can only come from confirming the quit.
    platform::LocalNotifications::Get().CancelAll();
    // Pressing the components directly needs no pointer. The first press asks to quit and the
    // second confirms it.
    FindAny("Canvas/MenuPanel/ExitButton")->GetComponent<Button>()->Press();
    FindAny("Canvas/QuitPanel/Box/YesButton")->GetComponent<Button>()->Press();
    EXPECT_EQ(platform::LocalNotifications::Get().Pending().size(), 4u);
}

}  // namespace
