#pragma once
// A small test course: flat water at height 0, optional ramps, and boats
// rigged the way the race templates rig them.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Water.h"
#include "engine/prefs/PrefStore.h"
#include "platform/vehicle/BoatRig.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleSettings.h"
#include "support/SceneHarness.h"

namespace platform_test {

using namespace engine;
using namespace platform;

class BoatCourse : public ::testing::Test {
protected:
    BoatCourse() : harness(0.02f) {
        Physics::ResetSettings();
        Water::Reset();
        VehicleSettings::Reset();
        VehicleInput::Reset();
        VehicleController::crashVibration = {};
    }
    ~BoatCourse() override {
        VehicleInput::Reset();
        VehicleSettings::Reset();
    }

    // A powerboat of row `boat`, at rest on the water, may be driven.
    VehicleController* Boat(int boat, Vector3 pos = {0, 0, 0}, float yaw = 0.f) {
        VehicleController* vc = nullptr;
        harness.Build([&] {
            GameObject* root = harness.Create("Boat" + std::to_string(boat));
            root->transform().SetPositionAndRotation(pos, Quat::Euler(0, yaw, 0));
            RigHull(*root, HandlingOf(boat));
            vc = root->AddComponent<VehicleController>();
            vc->ApplyHandling(boat);
            vc->canControl = true;
            vc->raceStarted = true;
        });
        return vc;
    }
    // A ramp rising along +Z from below the water to `top` metres, `length` long.
    GameObject* Ramp(Vector3 foot, float length, float top) {
        const float pitch = std::asin(top / length) * Mathf::Rad2Deg;
        GameObject* g = harness.Create("Ramp");
        const float c = std::cos(pitch * Mathf::Deg2Rad), s = std::sin(pitch * Mathf::Deg2Rad);
        // Box centre half a length up the slope, half a thickness below the surface.
        const Vector3 centre = foot + Vector3(0, s, c) * (0.5f * length) + Vector3(0, -c, s) * 0.5f;
        g->transform().SetPositionAndRotation(centre - Vector3(0, 0.3f, 0), Quat::Euler(-pitch, 0, 0));
        auto* box = g->AddComponent<BoxCollider>();
        box->size = {12.f, 1.f, length};
        return g;
    }
    static float Kmh(const VehicleController* vc) { return glm::length(vc->body()->velocity()) * 3.6f; }
    void Seconds(float s) { harness.StepSeconds(s); }

    testing_support::SceneHarness harness;
};

}  // namespace platform_test
