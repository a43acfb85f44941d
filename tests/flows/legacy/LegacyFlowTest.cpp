// The classic scenes as built: the classic menu and every classic race load
// by name and build index with what their components look up, and a
// scripted play-through buys a ship and starts a race from the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/legacy/GameManager.h"
#include "game/legacy/LevelData.h"
#include "game/legacy/RingsGenerator.h"
#include "game/legacy/gamefinishscript.h"
#include "scenes/LegacyRaceSceneBuilder.h"
#include "scenes/SceneList.h"
#include "support/PlayScript.h"
#include "support/SceneHarness.h"

using namespace engine;

namespace {

// Loads the classic scenes through the real scene list and checks that what their components look
// up is there. A fixture object inside each test prepares process-wide state (assets folder,
// memory size, input, UI events, audio) and puts input, events and memory back when the test ends.
// The race test runs once per classic level, comparing the built scene with that level's table
// entry and checking the geometry of borders and starting grid. The last test plays a script from
// the boot scene.
struct Fixture {
    // As a member, the harness is built before the constructor body and destroyed after the
    // destructor body, so attaching and detaching both happen while it exists.
    testing_support::SceneHarness h;
    Fixture() {
        Resources::SetRoot(TR_ASSETS_DIR);
        // A fixed memory size keeps results from depending on the machine that runs the tests.
        Device::OverrideMemory(4096);
        Input::Reset();
        Input::AttachToWorld();
        EventSystem::AttachToWorld();
        EventSystem::Get().Reset();
        AudioListener::ResetGlobals();
        scenes::RegisterAll();
    }
    ~Fixture() {
        Input::DetachFromWorld();
        Input::Reset();
        EventSystem::Get().Reset();
        Device::OverrideMemory(std::nullopt);
    }
    // LoadScene asks for the scene and SwitchSceneNow carries out the change at once; the step
    // then lets the new scene's components run before a test looks at them.
    void Load(int index) {
        SceneManager::LoadScene(index);
        World::Get().SwitchSceneNow();
        h.Step(1);
    }
};

}  // namespace

TEST(ClassicScenes, TheMenuAndTheRacesComeAfterTheTwelveLevels) {
    Fixture f;
    EXPECT_EQ(SceneManager::NameOf(13), "Level12");
    EXPECT_EQ(SceneManager::BuildIndexOf("LegacyMenu"), 14);
    const char* races[] = {"LegacyA1", "LegacyA2", "LegacyA3", "LegacyB1", "LegacyB2", "LegacyB3"};
    // Build indices run on without a gap: the menu is 14, LegacyA1 is 15 and LegacyB3 is 15 + 5 =
    // 20. Inserting a scene before these shifts them all.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(SceneManager::BuildIndexOf(races[k]), 15 + k);
    f.Load(14);
    EXPECT_EQ(SceneManager::activeName(), "LegacyMenu");
    EXPECT_NE(GameObject::Find("Canvas/MenuPanel/PlayButton"), nullptr);
    EXPECT_NE(GameObject::Find("Ship0(Clone)"), nullptr);  // the stored ship in the showroom
}

class ClassicRaceScene : public ::testing::TestWithParam<scenes::LegacyLevel> {};

// The level table is the yardstick: scene name, level number and rings come from the parameter, so
// a new entry is covered without touching this test.
TEST_P(ClassicRaceScene, BuildsTheRaceFromItsCourse) {
    const scenes::LegacyLevel& level = GetParam();
    Fixture f;
    f.Load(scenes::LegacyLevelBuildIndex(level));
    EXPECT_EQ(SceneManager::activeName(), level.scene);
    auto* gm = FindObjectOfType<game::GameManager>();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->currentLevel, level.level);
    // Every HUD object the manager looks up exists.
    for (const auto* found :
         {gm->LoadingPanel.get(), gm->RaceNumber.get(), gm->CameraBtn.get(), gm->SteeringWheel.get(),
          gm->SpeedometerUI.get(), gm->PausePanel.get(), gm->GameObjLevelcomplete.get(), gm->GameObjLevelFailed.get()})
        EXPECT_NE(found, nullptr);
    // Joined into one condition, so a failure says that something here is null but not which one.
    EXPECT_TRUE(gm->SkipButton && gm->pausebtn && gm->LevelCompleteNextbtn && gm->PausePanelResume && gm->TimeShow &&
                gm->ScoreText && gm->hitslider && gm->gobgasbtn && gm->gobHandBrake);
    // Stops the test on failure because the vehicle is dereferenced on the next line.
    ASSERT_TRUE(gm->CurrentPlayerVehicle);
    EXPECT_TRUE(gm->CurrentPlayerVehicle->CompareTag("Player"));
    EXPECT_EQ(gm->levelDataScript->Shipscontrol.size(), 3u);
    EXPECT_GT(gm->levelDataScript->checkWaypoint->transform().childCount(), 10);
    EXPECT_NE(FindObjectOfType<game::gamefinishscript>(), nullptr);
    EXPECT_EQ(gm->boolrings, level.rings);
    // Rings must exist exactly when the level asks for them; a ringless level with leftover rings
    // fails too.
    EXPECT_EQ(gm->arrayRings.empty(), !level.rings);
    if (level.rings) {
        EXPECT_TRUE(gm->arrayRings.front()->activeSelf());  // one ring shown at a time
        EXPECT_FALSE(gm->arrayRings.back()->activeSelf());
        // The player's rings and the AI's rings must match in number.
        EXPECT_EQ(gm->arrayRings.size(), gm->AIarrayRings.size());
    }
    // The borders keep clear of the lane everywhere along the path.
    const float laneHalf = 40.f;  // more than half the widest lane (61 m)
    GameObject* borders = GameObject::Find("Borders");
    ASSERT_NE(borders, nullptr);
    EXPECT_GT(borders->transform().childCount(), 20);
    const auto& points = gm->levelDataScript->checkWaypoint->transform().children();
    for (Transform* b : borders->transform().children()) {
        EXPECT_TRUE(b->gameObject()->CompareTag("Border"));
        // Written as k + 1 < size because size() - 1 would wrap to a huge number on an empty path.
        for (size_t k = 0; k + 1 < points.size(); ++k) {
            const Vector3 p = b->position(), u = points[k]->position(), v = points[k + 1]->position();
            const Vector3 d = v - u;
            // Finds the point of the segment u to v nearest to the border, with 0 at u and 1 at v.
            // For u = (0,0,0), v = (100,0,0) and p = (130,0,60), t is 1.3 and clamps to 1, so the
            // distance is taken to v.
            const float t = std::clamp(glm::dot(p - u, d) / glm::dot(d, d), 0.f, 1.f);
            Vector3 gap = p - (u + d * t);
            // Height is dropped so that a border standing higher or lower does not seem farther
            // away. In the example above the gap is (30,0,60), about 67, which passes the limit of
            // 50.
            gap.y = 0.f;
            EXPECT_GT(glm::length(gap), laneHalf + 10.f) << b->gameObject()->name << " near point " << k;
        }
    }
    // The grid is behind the finish: no racer starts inside or beyond it.
    const Transform& line = *FindObjectOfType<game::gamefinishscript>()->transform();
    for (const auto& slot : gm->levelDataScript->SpawnPoint) {
        const Vector3 from = slot->transform().position() - line.position();
        // Measures how far the slot lies along the finish object's forward axis; sideways offset
        // adds nothing. A slot 12 units out passes, while one 8 units out or on the other side
        // fails.
        EXPECT_GT(glm::dot(from, line.forward()), 10.f) << slot->name;
    }
}

// The scene name becomes the end of the test name, so scene names must be unique and made of
// characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Levels, ClassicRaceScene, ::testing::ValuesIn(scenes::LegacyLevels()),
                         [](const ::testing::TestParamInfo<scenes::LegacyLevel>& i) { return i.param.scene; });

TEST(ClassicFlow, BuysAShipAndStartsARaceFromTheMainMenu) {
    // The fixture does not set a screen size, so it is fixed here before the script starts.
    Fixture f;
    Device::SetScreenSize(1280, 720);
    testing_support::PlayScript(f.h, std::string(TR_FLOWS_DIR) + "/buy_ship_and_race.script", scenes::kBootScene,
                                60 * 60);
}
