// Garage cameras: the damped follow camera, orbiting by drag, and the far
// clipping distance by platform and memory.
#include "MenuFixture.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/menu/CameraFarScript.h"
#include "game/menu/CameraRot.h"
#include "game/menu/SmoothFollowMenu.h"
#include "support/ParamNames.h"

namespace menu_test {

TEST(SmoothFollowMenu, SettlesBehindTheTargetAtItsHeightAndLooksAtIt) {
    testing_support::SceneHarness h;
    GameObject *boat = nullptr, *cam = nullptr;
    h.Build([&] {
        boat = h.Create("Boat");
        // A turn of 90 degrees about Y makes the boat face +X, so 6 behind it is x = 5 - 6 = -1,
        // and 2 above it is y = 1 + 2 = 3.
        boat->transform().SetPosition({5.f, 1.f, 0.f});
        boat->transform().SetEulerAngles({0.f, 90.f, 0.f});
        cam = h.Create("Camera");
        auto* follow = cam->AddComponent<game::SmoothFollowMenu>();
        follow->target = boat;
        follow->distance = 6.f;
        follow->height = 2.f;
    });
    // Damping closes the gap over many frames, so the test runs ten seconds before it measures to
    // within 0.05.
    h.StepSeconds(10.f);
    const engine::Vector3 p = cam->transform().position();
    EXPECT_NEAR(p.x, -1.f, 0.05f);  // 6 behind a boat heading +X
    EXPECT_NEAR(p.z, 0.f, 0.05f);
    EXPECT_NEAR(p.y, 3.f, 0.05f);
    const engine::Vector3 f = cam->transform().forward();
    // From (-1, 3, 0) to the boat at (5, 1, 0) the direction is (6, -2, 0), whose normalised x is
    // about 0.95. The camera looks slightly down, so a bound of 1 would fail.
    EXPECT_GT(f.x, 0.9f);
}

TEST(CameraRot, DragOrbitsThePivotAndClampsTheHeight) {
    testing_support::SceneHarness h;
    // Input state is static and outlives a test, so it is reset here and detached and reset again
    // at the end.
    engine::Input::Reset();
    engine::Input::AttachToWorld();
    engine::Device::SetScreenSize(1280, 720);
    game::CameraRot* rot = nullptr;
    game::SmoothFollowMenu* follow = nullptr;
    GameObject* pivot = nullptr;
    h.Build([&] {
        pivot = h.Create("CarCamObj");
        pivot->transform().SetEulerAngles({0.f, 30.f, 0.f});
        follow = h.Create("Camera")->AddComponent<game::SmoothFollowMenu>();
        rot = h.Create("DragArea")->AddComponent<game::CameraRot>();
        rot->SmoothFollowCamera = follow;
        rot->CarCamObj = pivot;
    });
    h.Step(2);
    EXPECT_NEAR(rot->xAxis, 30.f, 1e-3f);  // idle: follows the pivot
    EXPECT_EQ(rot->yAxis, 1.f);
    // Places the pointer before Click1, so that the drag starts from (600, 300) and not from
    // wherever the reset left it.
    engine::Input::FeedMouseMove({600.f, 300.f});
    h.Step(1);
    rot->Click1();
    float x = 600.f;
    for (int i = 0; i < 20; ++i) {  // drag right and far up
        x += 10.f;
        // y climbs from 340 to 1100, well past the 720 pixel screen, so the height is driven into
        // its lower limit and not merely near it.
        engine::Input::FeedMouseMove({x, 300.f + 40.f * static_cast<float>(i + 1)});
        h.Step(1);
    }
    EXPECT_GT(rot->xAxis, 30.f);
    EXPECT_NEAR(pivot->transform().eulerAngles().y, rot->xAxis, 0.01f);
    EXPECT_EQ(rot->yAxis, 0.f);  // dragging up lowers, down to 0
    // The clamped yAxis is what the follow camera receives as its height.
    EXPECT_EQ(follow->height, 0.f);
    for (int i = 0; i < 40; ++i) {
        // Runs y back from 1060 to -500, again further than needed, to reach the upper limit of 2.
        engine::Input::FeedMouseMove({x, 1100.f - 40.f * static_cast<float>(i + 1)});
        h.Step(1);
    }
    EXPECT_EQ(rot->yAxis, 2.f);
    rot->click2();
    const float heading = pivot->transform().eulerAngles().y;
    // With the drag released, the pivot is turned from outside. xAxis has to take over that
    // heading, or the next drag would jump back to the old one.
    pivot->transform().SetEulerAngles({0.f, heading + 5.f, 0.f});
    h.Step(1);
    EXPECT_NEAR(rot->xAxis, heading + 5.f, 0.01f);  // a new drag starts where the pivot is
    engine::Input::DetachFromWorld();
    engine::Input::Reset();
}

struct FarCase {
    engine::Platform platform;
    int memory;
    float expected;  // < 0: unchanged
};

class FarDistance : public ::testing::TestWithParam<FarCase> {};

TEST_P(FarDistance, ByPlatformAndMemory) {
    testing_support::SceneHarness h;
    const FarCase& c = GetParam();
    engine::Device::OverridePlatform(c.platform);
    engine::Device::OverrideMemory(c.memory);
    engine::Camera* camera = nullptr;
    h.Build([&] {
        GameObject* g = h.Create("Camera");
        camera = g->AddComponent<engine::Camera>();
        // No row expects 1234, so a far plane the script left alone can be told from one it set.
        camera->farClipPlane = 1234.f;
        g->AddComponent<game::CameraFarScript>();
    });
    h.Step(1);
    EXPECT_EQ(camera->farClipPlane, c.expected < 0 ? 1234.f : c.expected);
    // The overrides are static, so they are lifted here to keep one row's platform and memory out
    // of the next test.
    engine::Device::OverridePlatform(std::nullopt);
    engine::Device::OverrideMemory(std::nullopt);
}

using engine::Platform;
// Rows stand on both sides of the Android limits: 1024 gives 140 and 1025 gives 200, 2000 gives
// 200 and 2001 gives 300. A memory of 0 gives 300 like the largest devices, so it must not fall
// into the smallest class.
INSTANTIATE_TEST_SUITE_P(Table, FarDistance,
                         ::testing::Values(FarCase{Platform::Android, 512, 140}, FarCase{Platform::Android, 1024, 140},
                                           FarCase{Platform::Android, 1025, 200}, FarCase{Platform::Android, 2000, 200},
                                           FarCase{Platform::Android, 2001, 300}, FarCase{Platform::Android, 0, 300},
                                           FarCase{Platform::IPhone, 512, 170}, FarCase{Platform::IPhone, 1024, 400},
                                           FarCase{Platform::IPhone, 2000, 400}, FarCase{Platform::IPhone, 2001, 500},
                                           FarCase{Platform::Editor, 513, 400}, FarCase{Platform::Desktop, 512, -1}),
                         [](const auto& i) {
                             // GoogleTest needs a distinct name for each row, and platform and
                             // memory together provide one.
                             return testing_support::ParamName(engine::Device::PlatformName(i.param.platform), "memory",
                                                               i.param.memory);
                         });

}  // namespace menu_test
