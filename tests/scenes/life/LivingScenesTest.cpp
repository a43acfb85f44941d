// The living scenes as built: every level's traffic boats and floating props
// with their components, what the weakest devices go without, and the menu's
// decor.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PrefStore.h"
#include "game/ai/WaterAITraffic.h"
#include "game/ai/trafficcontrol.h"
#include "game/decor/FillingArrow.h"
#include "game/decor/HUDFPS.h"
#include "game/decor/TutIconScriptt.h"
#include "game/props/FloatingObjectz.h"
#include "game/props/floating_object_drifter.h"
#include "game/state/PrefKeys.h"
#include "platform/vehicle/VehicleSettings.h"
#include "scenes/SceneList.h"
#include "support/SceneHarness.h"

namespace life_test {

using namespace engine;

// Builds whole scenes for a chosen device class and checks which objects and components they hold.
// Load stores the preferences, registers the scenes, switches to one and steps it twice; the tests
// then find objects by path, through At for a level's CourseLife root or directly for the menu and
// the canvas. Preferences must be stored before the load, since the decor left out depends on
// them. One harness serves all the loads of a test, so each load replaces the scene before it, and
// pointers from an earlier pass must not be kept.
class LivingScenes : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(TR_ASSETS_DIR);
        AudioListener::ResetGlobals();
        platform::VehicleSettings::Reset();
        Physics::ResetSettings();
    }
    void TearDown() override { AudioListener::ResetGlobals(); }

    // SwitchSceneNow carries out the switch that LoadScene asked for, so both steps run in the new
    // scene.
    void Load(int buildIndex, int deviceClass) {
        PrefStore::SetInt(game::keys::LowerDvc, deviceClass);
        PrefStore::SetInt(game::keys::AiRacerNoDb, 5);
        PrefStore::SetInt(game::keys::LapNoDb, 3);
        scenes::RegisterAll();
        SceneManager::LoadScene(buildIndex);
        World::Get().SwitchSceneNow();
        harness.Step(2);
    }
    // Null means that either the root or the path under it is absent. A test that expects null
    // should therefore also find something else under the same root.
    static Transform* At(const char* path) {
        GameObject* root = GameObject::Find("CourseLife");
        return root ? root->transform().Find(path) : nullptr;
    }

    testing_support::SceneHarness harness;
};

TEST_F(LivingScenes, EveryLevelHoldsTrafficAndFloatingProps) {
    for (int level = 1; level <= 12; ++level) {
        SCOPED_TRACE(level);
        // Levels 1 to 12 sit at build indices 2 to 13, after the menu at 1.
        Load(level + 1, 0);
        Transform* group = At("Traffic/TrafficGroup0");
        ASSERT_NE(group, nullptr);
        EXPECT_FALSE(group->gameObject()->activeSelf());  // until the player's boat reaches its switch
        ASSERT_GE(group->childCount(), 1);
        auto* boat = group->GetChild(0)->gameObject();
        auto* traffic = boat->GetComponent<game::WaterAITraffic>();
        ASSERT_NE(traffic, nullptr);
        // Compares addresses: the boat must follow this scene's own path object, not just one of
        // the same name.
        EXPECT_EQ(traffic->PathGroup, At("Traffic/TrafficPath0")->gameObject());
        EXPECT_NE(traffic->BreakLight.get(), nullptr);
        EXPECT_NE(At("Traffic/TrafficSwitch0_0")->gameObject()->GetComponent<game::trafficcontrol>(), nullptr);
        Transform* props = At("FloatingProps");
        ASSERT_NE(props, nullptr);
        int floating = 0, drifting = 0;
        for (Transform* p : props->children()) {
            // Each comparison adds 0 or 1, so a prop with both components counts in both sums. Two
            // floating props and one drifting prop give 2 and 1, the least that passes.
            floating += p->gameObject()->GetComponent<game::FloatingObjectz>() != nullptr;
            drifting += p->gameObject()->GetComponent<game::floating_object_drifter>() != nullptr;
        }
        EXPECT_GE(floating, 2);
        EXPECT_GE(drifting, 1);
    }
}

TEST_F(LivingScenes, TheWeakestDevicesDropTheMarkedDecorAndKeepTheRest) {
    for (int deviceClass : {0, 1, 2}) {
        SCOPED_TRACE(deviceClass);
        Load(2, deviceClass);
        // Class 1 alone loses the decor. The number is no scale: class 2 keeps as much as class 0.
        const bool kept = deviceClass != 1;
        for (const char* decor : {"Decor/Balloon", "Decor/Flag0", "Decor/Flag1", "Decor/Windmill", "Decor/Lighthouse",
                                  "Decor/SharkTrigger", "Decor/SharkTrigger/Shark"})
            EXPECT_EQ(At(decor) != nullptr, kept) << decor;
        // Signs guide the player, traffic and props are part of the course: never dropped.
        EXPECT_NE(At("Decor/Sign0"), nullptr);
        // This lookup and the sign's also prove that CourseLife itself was built, so the nulls
        // above mean dropped decor and not an absent root.
        EXPECT_NE(At("Traffic/TrafficGroup0/TrafficBoat0"), nullptr);
        EXPECT_NE(At("FloatingProps"), nullptr);
        GameObject* canvas = GameObject::Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        Transform* fps = canvas->transform().Find("PausePanel/FPSText");
        ASSERT_NE(fps, nullptr);
        // Expected for all three classes, the weakest included.
        EXPECT_NE(fps->gameObject()->GetComponent<game::HUDFPS>(), nullptr);
    }
}

TEST_F(LivingScenes, MenuDecorAndTheTutorialArrow) {
    for (int deviceClass : {0, 1}) {
        SCOPED_TRACE(deviceClass);
        Load(1, deviceClass);
        GameObject* life = GameObject::Find("MenuLife");
        ASSERT_NE(life, nullptr);
        EXPECT_EQ(life->transform().Find("Balloon") != nullptr, deviceClass != 1);
        EXPECT_EQ(life->transform().Find("Windmill") != nullptr, deviceClass != 1);
        // The barrel stays in both passes, which shows that the menu drops single pieces and not
        // the whole group.
        EXPECT_NE(life->transform().Find("Barrel"), nullptr);
        Transform* icon = GameObject::Find("Canvas")->transform().Find("EasyRaceSelectionPanel/Level1/TutIcon");
        ASSERT_NE(icon, nullptr);
        EXPECT_NE(icon->gameObject()->GetComponent<game::FillingArrow>(), nullptr);
        EXPECT_NE(icon->gameObject()->GetComponent<game::TutIconScriptt>(), nullptr);
    }
}

}  // namespace life_test
