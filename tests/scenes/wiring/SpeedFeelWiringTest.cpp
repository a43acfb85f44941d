// The sense of speed wired into the races: the speed view, the streaks and
// the boat sounds on the level's chase camera, and a wake on every boat
// that races or cruises there (and on the classic races' ships).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/ai/WaterAITraffic.h"
#include "game/race/RaceManager.h"
#include "game/state/PrefKeys.h"
#include "platform/vehicle/BoatSounds.h"
#include "platform/vehicle/BoatWake.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/ChaseCameraSpeed.h"
#include "platform/vehicle/HullVehicle.h"
#include "platform/vehicle/WaterStreaks.h"
#include "scenes/LegacyTemplates.h"
#include "support/LoadLevel.h"
#include "support/SceneHarness.h"

namespace speed_feel_wiring_test {

using namespace engine;

// A wake sized to its hull: about as wide, starting behind the middle.
void ExpectFittedWake(GameObject& boat) {
    SCOPED_TRACE(boat.name);
    const platform::BoatWake* wake = boat.GetComponent<platform::BoatWake>();
    ASSERT_NE(wake, nullptr);
    EXPECT_GT(wake->beam, 0.8f);
    EXPECT_LT(wake->beam, 5.f);
    EXPECT_LT(wake->sternOffset, -0.5f);
}

TEST(SpeedFeelWiring, TheLevelsChaseCameraAndEveryBoatThereFeelTheSpeed) {
    testing_support::SceneHarness harness{0.02f};
    PrefStore::SetInt(game::keys::AiRacerNoDb, 4);
    testing_support::LoadLevel(harness, 1);
    ASSERT_TRUE(harness.StepUntil(
        [] { return game::RaceManager::instance && game::RaceManager::instance->raceStarted; }, 2000));
    GameObject* cam = GameObject::Find("Main Camera");
    ASSERT_NE(cam, nullptr);
    EXPECT_NE(cam->GetComponent<platform::ChaseCameraSpeed>(), nullptr);
    EXPECT_NE(cam->GetComponent<platform::WaterStreaks>(), nullptr);
    EXPECT_NE(cam->GetComponent<platform::BoatSounds>(), nullptr);
    EXPECT_EQ(cam->GetComponent<platform::ChaseCamera>()->target.get(), GameObject::FindWithTag("Player"));

    const auto racers = FindObjectsOfType<platform::HullVehicle>(true);
    EXPECT_EQ(racers.size(), 4u);  // the four boats of the race: the player and three AI boats
    for (platform::HullVehicle* r : racers) ExpectFittedWake(*r->gameObject());
    const auto traffic = FindObjectsOfType<game::WaterAITraffic>(true);  // some wait for their turn
    EXPECT_FALSE(traffic.empty());
    for (game::WaterAITraffic* t : traffic) ExpectFittedWake(*t->gameObject());
}

TEST(SpeedFeelWiring, TheClassicRacesShipsLeaveWakes) {
    testing_support::SceneHarness harness;
    scenes::RegisterLegacyTemplates();
    std::vector<std::string> paths = scenes::LegacyRaceShipPaths();
    for (int k = 0; k < scenes::kLegacyAiShips; ++k) paths.push_back(scenes::LegacyAiShipPath(k));
    for (const std::string& path : paths) {
        GameObject* ship = Templates::Instantiate(path);
        ASSERT_NE(ship, nullptr) << path;
        ExpectFittedWake(*ship);
    }
}

}  // namespace speed_feel_wiring_test
