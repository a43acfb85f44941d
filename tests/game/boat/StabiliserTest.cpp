// The air stabiliser: rotation locked while all four hull points are off the
// ground, drag raised after 2 s in the air until the boat lands.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/boat/CarStablizerInAir.h"
#include "platform/vehicle/HullContactPoint.h"
#include "support/ParamNames.h"
#include "support/SceneHarness.h"

namespace stabiliser_test {

using namespace engine;
using game::CarStablizerInAir;
using platform::HullContactPoint;

// Puts a boat in the air or on the ground by setting the flags of its four hull points by hand,
// lets time pass, and reads the body's rotation lock and drag. Gravity is off, so the flags alone
// decide what counts as a jump. The stabiliser arms itself 5.5 s into the scene, so most tests
// wait that long before they lift the boat. A variant of the fixture leaves out the body, and its
// pointer then stays null.
class Stabiliser : public ::testing::Test {
protected:
    explicit Stabiliser(bool withBody = true) {
        harness.Build([&] {
            GameObject* boat = World::Get().CreateObject("Boat");
            if (withBody) {
                body = boat->AddComponent<Rigidbody>();
                body->useGravity = false;
                body->drag = 0.05f;
            }
            // This order is the index order of the points, and the wheel assignments below and the
            // flags given to Ground rely on it.
            const char* names[4] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
            for (int i = 0; i < 4; ++i)
                points[static_cast<size_t>(i)] =
                    World::Get().CreateObject(names[i], boat)->AddComponent<HullContactPoint>();
            stab = boat->AddComponent<CarStablizerInAir>();
            stab->FrontLeftWheelObj = points[0];
            stab->FrontRightWheelObj = points[1];
            stab->RearLeftWheelObj = points[2];
            stab->RearRightWheelObj = points[3];
        });
        Ground({true, true, true, true});
    }
    // Tests set the flags once and then step for seconds, so a value has to hold until the next
    // call.
    void Ground(std::array<bool, 4> on) {
        for (size_t i = 0; i < 4; ++i) points[i]->isGrounded = on[i];
    }

    testing_support::SceneHarness harness;
    Rigidbody* body = nullptr;
    std::array<HullContactPoint*, 4> points{};
    CarStablizerInAir* stab = nullptr;
};

struct ContactCase {
    const char* name;
    std::array<bool, 4> grounded;
    bool locked;
};

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class StabiliserContacts : public Stabiliser, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(StabiliserContacts, OnlyAllFourOffTheGroundLockTheRotation) {
    const ContactCase& c = GetParam();
    harness.StepSeconds(5.6f);
    ASSERT_TRUE(stab->StartBool);
    // Neither the normal 0.05 nor the raised 1, so the final value shows who wrote it: a grounded
    // step restores 0.05, while the first 2 s of air leave 0.3 alone.
    body->drag = 0.3f;
    Ground(c.grounded);
    harness.StepSeconds(0.1f);
    EXPECT_EQ(body->constraints, c.locked ? FreezeRotation : ConstraintsNone);
    EXPECT_FLOAT_EQ(body->drag, c.locked ? 0.3f : 0.05f) << "the air keeps the drag for 2 s";
}

INSTANTIATE_TEST_SUITE_P(Table, StabiliserContacts,
                         ::testing::Values(ContactCase{"all_off", {false, false, false, false}, true},
                                           ContactCase{"three_grounded", {true, true, true, false}, false},
                                           ContactCase{"one_grounded", {false, false, true, false}, false},
                                           ContactCase{"all_grounded", {true, true, true, true}, false}),
                         [](const auto& i) { return testing_support::ParamName(i.param.name); });

TEST_F(Stabiliser, UnarmedForTheFirstFiveAndAHalfSeconds) {
    Ground({false, false, false, false});
    // The boat is airborne from the start, so only the arming delay holds the lock back: 5.4 s is
    // before it, 5.6 s after.
    harness.StepSeconds(5.4f);
    EXPECT_FALSE(stab->StartBool);
    EXPECT_EQ(body->constraints, ConstraintsNone);
    harness.StepSeconds(0.2f);
    EXPECT_EQ(body->constraints, FreezeRotation);
}

TEST_F(Stabiliser, AJumpLongerThanTwoSecondsRaisesTheDragUntilLanding) {
    harness.StepSeconds(6.f);
    Ground({false, false, false, false});
    harness.StepSeconds(1.9f);
    EXPECT_FLOAT_EQ(body->drag, 0.05f);
    EXPECT_FALSE(stab->SmoothLandingBool);
    harness.StepSeconds(0.2f);
    EXPECT_TRUE(stab->SmoothLandingBool);
    EXPECT_FLOAT_EQ(body->drag, 1.f);
    harness.StepSeconds(1.f);
    EXPECT_FLOAT_EQ(body->drag, 1.f) << "all the way down";
    // One point on the ground is enough to count as landing.
    Ground({true, false, false, false});
    harness.StepSeconds(0.05f);
    EXPECT_EQ(body->constraints, ConstraintsNone);
    // The calls scheduled in the air still arrive for 2 s; each holds only
    // until the next grounded step.
    harness.StepSeconds(2.1f);
    EXPECT_FALSE(stab->SmoothLandingBool);
    EXPECT_FLOAT_EQ(body->drag, 0.05f);
}

TEST_F(Stabiliser, AShortJumpEndsOnTheNormalDrag) {
    harness.StepSeconds(6.f);
    Ground({false, false, false, false});
    harness.StepSeconds(1.5f);
    Ground({true, true, true, true});
    // Calls scheduled during the 1.5 s jump arrive from 0.5 s to 2 s after landing, so 2.2 s
    // outlasts them.
    harness.StepSeconds(2.2f);
    EXPECT_FLOAT_EQ(body->drag, 0.05f);
    EXPECT_EQ(body->constraints, ConstraintsNone);
}

class StabiliserWithoutBody : public Stabiliser {
protected:
    StabiliserWithoutBody() : Stabiliser(false) {}
};

TEST_F(StabiliserWithoutBody, DoesNothingWithoutABody) {
    Ground({false, false, false, false});
    // Arming at 5.5 s leaves 3.5 s in the air, more than the 2 s that would raise the drag if
    // there were a body.
    harness.StepSeconds(9.f);
    EXPECT_TRUE(stab->StartBool);
    EXPECT_FALSE(stab->SmoothLandingBool) << "nothing scheduled without a body";
}

}  // namespace stabiliser_test
