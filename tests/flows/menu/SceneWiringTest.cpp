// The boot and menu scenes set up every reference their components need:
// starting the game and opening the menu names nothing as missing.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "scenes/SceneList.h"
#include "support/SceneHarness.h"

namespace {

TEST(SceneWiring, BootAndMenuLeaveNothingUnset) {
    testing_support::SceneHarness h;
    engine::Resources::SetRoot(TR_ASSETS_DIR);
    engine::Device::OverrideMemory(4096);
    scenes::RegisterAll();
    engine::Log::Capture log;
    engine::SceneManager::LoadScene(scenes::kBootScene);
    engine::World::Get().SwitchSceneNow();
    h.StepSeconds(3.f);
    ASSERT_EQ(engine::SceneManager::activeBuildIndex(), scenes::kMenuScene);
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(" not found; "), std::string::npos) << line;
    // The menu scene carries the advert manager now.
    EXPECT_FALSE(log.Contains("menu: no advert manager in the scene"));
    engine::Device::OverrideMemory(std::nullopt);
}

}  // namespace
