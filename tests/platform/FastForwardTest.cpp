// The shared fast-forward flag: every drive component writes it each physics
// step, true exactly while it goes forward faster than 20 in the speed unit.
#include <gtest/gtest.h>

#include "BoatCourse.h"
#include "platform/vehicle/CarPhysics.h"
#include "platform/vehicle/JetSkiController.h"

namespace platform_test {

class FastForward : public BoatCourse, public ::testing::WithParamInterface<bool> {
protected:
    // An AI drive or the jet ski, driven by `throttle` (-1..1).
    std::function<void(float)> Drive(bool jetski) {
        GameObject* root = nullptr;
        harness.Build([&] {
            root = harness.Create(jetski ? "JetSki" : "AI");
            RigHull(*root, jetski ? HandlingOf(kJetSkiBoat) : AiHandling());
            if (jetski) {
                auto* j = root->AddComponent<JetSkiController>();
                j->activeControl = true;
            } else {
                root->AddComponent<CarPhysics>()->controllable = true;
            }
        });
        if (jetski) {
            auto* j = root->GetComponent<JetSkiController>();
            return [j](float t) {
                j->accelFwd = std::max(t, 0.f);
                j->accelBack = std::max(-t, 0.f);
            };
        }
        auto* car = root->GetComponent<CarPhysics>();
        return [car](float t) { car->motorInput = t; };
    }
};

TEST_P(FastForward, TheDriveWritesTheFlagFromItsOwnSpeed) {
    VehicleController::fastForward = true;  // a stale value from elsewhere
    auto throttle = Drive(GetParam());
    harness.Step(2);
    EXPECT_FALSE(VehicleController::fastForward);  // at rest
    throttle(1.f);
    Seconds(4.f);
    EXPECT_TRUE(VehicleController::fastForward);  // well above 20 km/h
    throttle(-1.f);
    Seconds(10.f);  // stopped, then backing off
    EXPECT_FALSE(VehicleController::fastForward);
}

INSTANTIATE_TEST_SUITE_P(Drives, FastForward, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "JetSki" : "AiDrive"; });

TEST(FastForwardRule, SpeedAboveTwentyGoingForward) {
    struct Row {
        float speed, along;
        bool fast;
    };
    for (const Row& r : {Row{25.f, 6.f, true}, Row{20.f, 6.f, false}, Row{25.f, -0.05f, true}, Row{25.f, -3.f, false},
                         Row{5.f, 1.f, false}}) {
        SCOPED_TRACE(testing::Message() << r.speed << " " << r.along);
        EXPECT_EQ(VehicleController::IsFastForward(r.speed, r.along), r.fast);
    }
}

}  // namespace platform_test
