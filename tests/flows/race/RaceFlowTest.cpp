// Scripted play-throughs of a race scene, clicking the HUD by object path and
// pressing keys the way a player would.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Resources.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "platform/vehicle/VehicleSettings.h"
#include "scenes/SceneList.h"
#include "support/PlayScript.h"
#include "support/SceneHarness.h"

namespace {

// Plays scripted runs of a race scene from a known state. The parameterised body resets input,
// events, audio and vehicle settings, registers the scenes and hands the script's path and scene
// number to PlayScript. It then detaches input and resets the shared state again, so that a key
// still held by one script is not carried into whatever runs next.
struct FlowCase {
    const char* script;
    int scene;
};

class RaceFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(RaceFlow, PlaysThrough) {
    const FlowCase& c = GetParam();
    testing_support::SceneHarness h;
    engine::Resources::SetRoot(TR_ASSETS_DIR);
    engine::AudioListener::ResetGlobals();
    platform::VehicleSettings::Reset();
    engine::Input::Reset();
    engine::Input::AttachToWorld();
    engine::EventSystem::AttachToWorld();
    engine::EventSystem::Get().Reset();
    scenes::RegisterAll();

    testing_support::PlayScript(h, std::string(TR_FLOWS_DIR) + "/" + c.script, c.scene, 60 * 60);
    engine::Input::DetachFromWorld();
    engine::Input::Reset();
    engine::EventSystem::Get().Reset();
    engine::AudioListener::ResetGlobals();
}

// gtest names may not hold a dot, so the name stops at the first one: "nitro_level1.script"
// becomes "nitro_level1".
INSTANTIATE_TEST_SUITE_P(Scripts, RaceFlow, ::testing::Values(FlowCase{"nitro_level1.script", 2}), [](const auto& i) {
    std::string n = i.param.script;
    return n.substr(0, n.find('.'));
});

}  // namespace
