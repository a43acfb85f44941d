// The drive components read the player's keys and pad through Input, and a
// crash reaches the device's vibration.
#include <gtest/gtest.h>

#include "engine/device/Vibration.h"
#include "engine/input/Input.h"
#include "game/boat/BoatRacerAnimationController.h"
#include "platform/vehicle/SteeringWheelControl.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"
#include "scenes/PlatformWiring.h"

using namespace engine;

// Connects the platform's drive components to the game once, then checks both directions: keys fed
// to Input come out of VehicleInput by name, and the crash and rider hooks reach Vibration and the
// rider's counter. Fed keys are read only after BeginFrame. Input, the hooks and the counter are
// global, so the test releases and resets what it used.
TEST(PlatformWiring, DriveInputComesFromTheKeyboardAndCrashesVibrate) {
    scenes::WirePlatformServices();
    Input::FeedKey(Key::LeftShift, true);
    Input::FeedKey(Key::Space, true);
    Input::BeginFrame(0.02f);
    EXPECT_TRUE(platform::VehicleInput::GetKey("left shift"));
    EXPECT_FALSE(platform::VehicleInput::GetKey("right shift"));
    EXPECT_TRUE(platform::VehicleInput::GetButton("Jump"));
    Input::FeedKey(Key::RightArrow, true);
    // Gives the axis 20 frames of 0.02, or 0.4 seconds, to pass half of its range.
    for (int i = 0; i < 20; ++i) Input::BeginFrame(0.02f);
    EXPECT_GT(platform::VehicleInput::GetAxis("Horizontal"), 0.5f);
    Input::FeedKey(Key::LeftShift, false);
    Input::FeedKey(Key::Space, false);
    Input::FeedKey(Key::RightArrow, false);
    Input::BeginFrame(0.02f);

    Vibration::ResetCount();
    // The hook is checked before it is called, since an unset one could not be.
    ASSERT_TRUE(platform::VehicleController::crashVibration);
    platform::VehicleController::crashVibration();
    EXPECT_EQ(Vibration::callCount(), 1);
    platform::VehicleInput::Reset();

    ASSERT_TRUE(platform::SteeringWheelControl::riderState);
    platform::SteeringWheelControl::riderState(3);
    EXPECT_EQ(game::BoatRacerAnimationController::counter, 3);
    platform::SteeringWheelControl::riderState(0);
    EXPECT_EQ(game::BoatRacerAnimationController::counter, 0);
}
