// Scripted play-throughs of the menu scene, from boot, clicking buttons by
// object path the way a player would. Level scenes are stand-ins here: the
// flows check what the menu stores and which scene it loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "scenes/SceneList.h"
#include "support/PlayScript.h"
#include "support/SceneHarness.h"

namespace {

// Plays script files against the menu, one test per pairing of script and window size. Each run
// sets up the process-wide input, event and device state, registers the scenes, swaps the levels
// for empty ones, plays the script from the boot scene and then puts the state back by hand.
struct FlowCase {
    const char* script;
    int width, height;
};

class MenuFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(MenuFlow, PlaysThrough) {
    const FlowCase& c = GetParam();
    testing_support::SceneHarness h;
    engine::Resources::SetRoot(TR_ASSETS_DIR);
    engine::Device::SetScreenSize(c.width, c.height);
    engine::Device::OverrideMemory(4096);
    engine::Input::Reset();
    engine::Input::AttachToWorld();
    engine::EventSystem::AttachToWorld();
    engine::EventSystem::Get().Reset();
    scenes::RegisterAll();
    // Has to follow RegisterAll: it reads the names registered there and replaces the builders
    // under the same index and name, so loading a level still works but builds nothing.
    for (int index = scenes::kFirstLevelScene; index <= scenes::kLastLevelScene; ++index)
        engine::SceneManager::Register(index, engine::SceneManager::NameOf(index), [](engine::Scene&) {});

    testing_support::PlayScript(h, std::string(TR_FLOWS_DIR) + "/" + c.script, scenes::kBootScene, 60 * 120);
    // This state outlives the test, so later tests in the same process depend on it being undone
    // here.
    engine::Input::DetachFromWorld();
    engine::Input::Reset();
    engine::EventSystem::Get().Reset();
    engine::Device::SetScreenSize(1280, 720);
    engine::Device::OverrideMemory(std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, MenuFlow,
    ::testing::Values(FlowCase{"fresh_install_to_level1.script", 1280, 720},
                      FlowCase{"fresh_install_to_level1.script", 1600, 720}, FlowCase{"buy_boat2.script", 1280, 720},
                      FlowCase{"buy_boat2.script", 1600, 720}, FlowCase{"paint_boat3.script", 1280, 720},
                      FlowCase{"paint_boat3.script", 1600, 720}, FlowCase{"type_player_name.script", 1280, 720},
                      FlowCase{"garage_price.script", 1280, 720}, FlowCase{"garage_price.script", 854, 480}),
    [](const ::testing::TestParamInfo<FlowCase>& i) {
        // Script and width make the name, such as buy_boat2_1600. Names must be unique, so two
        // cases that differ in height alone would clash.
        std::string n = std::filesystem::path(i.param.script).stem().string() + "_" + std::to_string(i.param.width);
        return n;
    });

}  // namespace
