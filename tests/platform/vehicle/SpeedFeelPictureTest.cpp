// The sense of speed drawn: a boat on the sea under its chase camera, at
// rest and at speed. At rest the water is clean; at speed the view is wider
// and foam (the wake, the streaks rushing past) covers the water. Set
// TR_KEEP_SHOTS to a folder to keep the pictures.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Water.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/WaterSurface.h"
#include "platform/vehicle/BoatRig.h"
#include "platform/vehicle/BoatWake.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/ChaseCameraSpeed.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleSettings.h"
#include "platform/vehicle/WaterStreaks.h"
#include "support/PictureTest.h"
#include "support/SceneHarness.h"

namespace {

using namespace engine;
using namespace platform;

class SpeedFeelPicture : public testing_support::PictureTest<1280, 720> {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        if (IsSkipped()) return;
        Physics::ResetSettings();
        Water::Reset();
        VehicleSettings::Reset();
        VehicleInput::Reset();
        h.Build([&] {
            GameObject* sun = h.Create("Sun");
            sun->AddComponent<Light>();
            sun->transform().SetEulerAngles({50.f, -30.f, 0.f});
            h.Create("Sea")->AddComponent<WaterSurface>();
            GameObject* boat = h.Create("Boat");
            boat->transform().SetPosition({0.f, 0.4f, 0.f});
            RigHull(*boat, HandlingOf(1));
            vc = boat->AddComponent<VehicleController>();
            vc->ApplyHandling(1);
            vc->canControl = true;
            vc->raceStarted = true;
            boat->AddComponent<BoatWake>();
            GameObject* cam = h.Create("Main Camera");
            camera = cam->AddComponent<Camera>();
            cam->AddComponent<ChaseCamera>()->target = boat;
            cam->AddComponent<ChaseCameraSpeed>();
            cam->AddComponent<WaterStreaks>();
        });
    }
    void TearDown() override {
        World::Get().Reset();
        VehicleInput::Reset();
        VehicleSettings::Reset();
        PictureTest::TearDown();
    }
    // Whitish pixels on the water below the horizon: foam (the sea itself
    // is blue with little red in it; the boat is not drawn here).
    static int Foam(const Bitmap& img) {
        int n = 0;
        for (int y = kH / 2 + 60; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Rgba p = img.At(x, y);
                if (p.r > 140 && p.g > 160) ++n;
            }
        return n;
    }

    testing_support::SceneHarness h{0.02f};
    VehicleController* vc = nullptr;
    Camera* camera = nullptr;
};

TEST_F(SpeedFeelPicture, AtRestTheWaterIsCleanAtSpeedFoamRushesPast) {
    h.StepSeconds(2.f);
    const int rest = Foam(Draw("speedfeel_rest.png"));
    EXPECT_EQ(camera->fieldOfView, 60.f);
    EXPECT_LT(rest, kW * kH / 500) << "at rest the picture stays calm";

    vc->throttleInput = 1.f;
    h.StepSeconds(12.f);
    ASSERT_GT(glm::length(vc->body()->velocity()), 30.f);
    const int fast = Foam(Draw("speedfeel_fast.png"));
    EXPECT_GT(camera->fieldOfView, 64.f);
    EXPECT_GT(fast, rest + kW * kH / 100) << "wake and streaks on the water at speed";
    EXPECT_NE(GameObject::Find("Wake Boat"), nullptr);
    EXPECT_NE(GameObject::Find("WaterStreaks"), nullptr);
}

}  // namespace
