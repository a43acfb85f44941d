// AI boats in the air: held level with more drag after a ramp lip, released
// 3.5 s after their last airborne step; the water splash at the start.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "game/ai/AIStuntControl.h"
#include "game/state/PrefKeys.h"
#include "support/ParamNames.h"
#include "support/SceneHarness.h"

namespace ai_stunt_test {

using namespace engine;
using game::AIStuntControl;

// Checks how an AI boat is held in the air and when its water splash appears. The fixture builds a
// boat without gravity and some tagged trigger volumes, and the tests call the trigger exit
// handler directly instead of flying the boat through them. The hold is then read from InAirBool,
// the body's drag and its constraints, while simulated time runs the delayed release. AiSplash
// reuses the same boat for the splash, whose fate depends on a stored device class.
class AiStunt : public ::testing::Test {
protected:
    AiStunt() {
        harness.Build([&] {
            boat = World::Get().CreateObject("AI");
            body = boat->AddComponent<Rigidbody>();
            body->useGravity = false;
            // This is the drag that a released boat must return to; while held it is 0.1.
            body->drag = 0.05f;
            splash = World::Get().CreateObject("WaterSplash", boat);
            splash->SetActive(false);
            stunt = boat->AddComponent<AIStuntControl>();
            stunt->WaterSplashEffect = splash;
            for (const char* tag : {"inAir", "inAirShort", "SideFlip", "Untagged"}) {
                GameObject* v = World::Get().CreateObject(std::string("Volume_") + tag);
                v->tag = tag;
                auto* box = v->AddComponent<BoxCollider>();
                box->isTrigger = true;
                volumes[tag] = box;
            }
        });
        harness.Step();
    }
    // No physics contact is needed, as the handler gets the collider itself. A tag that the
    // constructor did not create makes at() throw.
    void Leave(const char* tag) { stunt->OnTriggerExit(volumes.at(tag)); }

    testing_support::SceneHarness harness;
    GameObject* boat = nullptr;
    Rigidbody* body = nullptr;
    GameObject* splash = nullptr;
    AIStuntControl* stunt = nullptr;
    std::map<std::string, Collider*> volumes;
};

TEST_F(AiStunt, LeavingARampLipVolumeHoldsTheBoat) {
    const struct {
        const char* tag;
        bool airborne;
    } cases[] = {{"inAir", true}, {"inAirShort", true}, {"SideFlip", false}, {"Untagged", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // The cases share one boat, so the hold left by the case before is ended by hand and its
        // scheduled releases are dropped. Otherwise "SideFlip" would still find the boat airborne
        // from "inAirShort".
        stunt->DelayBoolFalses();
        stunt->CancelInvoke("DelayBoolFalses");
        Leave(c.tag);
        EXPECT_EQ(stunt->InAirBool, c.airborne);
        EXPECT_FLOAT_EQ(body->drag, c.airborne ? 0.1f : 0.05f);
        EXPECT_EQ(body->constraints, c.airborne ? FreezeRotation : ConstraintsNone);
    }
}

TEST_F(AiStunt, ReleasedThreeAndAHalfSecondsAfterLeavingTheRamp) {
    const float left = Time::time();
    Leave("inAir");
    harness.StepUntil([&] { return !stunt->InAirBool; });
    EXPECT_NEAR(Time::time() - left, 3.5f + Time::fixedDeltaTime(), 0.04f);
    EXPECT_FLOAT_EQ(body->drag, 0.05f);
    EXPECT_EQ(body->constraints, ConstraintsNone);
}

TEST_F(AiStunt, ASecondRampSoonAfterIsCutShortByTheCallsStillPending) {
    // The first hold lasts from 0 to about 3.5 s and its steps schedule releases that land between
    // about 3.5 and 7 s. The second jump comes at about 4.5 s, in the middle of them, so the next
    // one ends it almost at once.
    Leave("inAir");
    harness.StepUntil([&] { return !stunt->InAirBool; });
    harness.StepSeconds(1.f);  // calls from the first airborne steps keep coming
    Leave("inAirShort");
    const float left = Time::time();
    harness.StepUntil([&] { return !stunt->InAirBool; });
    EXPECT_LT(Time::time() - left, 0.1f);
    // Clear of the first phase's calls, a new jump lasts its full 3.5 s.
    harness.StepSeconds(4.f);
    Leave("inAir");
    const float third = Time::time();
    harness.StepUntil([&] { return !stunt->InAirBool; });
    EXPECT_GT(Time::time() - third, 3.4f);
}

TEST_F(AiStunt, TheAirborneBoatTurnsLevelKeepingItsHeadingAndRoll) {
    boat->transform().SetEulerAngles({30.f, 70.f, 10.f});
    Leave("inAir");
    harness.StepSeconds(2.f);
    const Vector3 e = boat->transform().eulerAngles();
    // Euler angles may be reported from 0 to 360, so a pitch of 358 is read as -2 before it is
    // compared with the 3 degree limit.
    const float pitch = e.x > 180.f ? e.x - 360.f : e.x;
    EXPECT_LT(std::fabs(pitch), 3.f);
    EXPECT_NEAR(e.y, 70.f, 1.f);
    EXPECT_NEAR(e.z, 10.f, 1.f);
}

struct SplashCase {
    const char* name;
    int deviceClass;
    bool kept;
};

class AiSplash : public AiStunt, public ::testing::WithParamInterface<SplashCase> {};

TEST_P(AiSplash, ShownThreeSecondsAfterTheStartExceptOnTheWeakestDevices) {
    // The class has to be stored before the call below, whose outcome depends on it.
    PrefStore::SetInt(game::keys::LowerDvc, GetParam().deviceClass);
    stunt->AiWaterPartciles();
    harness.StepSeconds(2.9f);
    if (GetParam().kept) {
        EXPECT_FALSE(splash->activeSelf());
        harness.StepSeconds(0.2f);
        EXPECT_TRUE(splash->activeSelf());
    } else {
        EXPECT_FALSE(stunt->WaterSplashEffect) << "gone for the rest of the race";
        harness.StepSeconds(0.2f);
        // The child object itself has left the boat, so it is not merely hidden or unreferenced.
        EXPECT_EQ(boat->transform().Find("WaterSplash"), nullptr);
    }
}

// The splash is lost for class 1 alone; the classes on both sides of it, 0 and 2, keep it.
INSTANTIATE_TEST_SUITE_P(DeviceClasses, AiSplash,
                         ::testing::Values(SplashCase{"class0", 0, true}, SplashCase{"class1", 1, false},
                                           SplashCase{"class2", 2, true}),
                         [](const auto& i) { return testing_support::ParamName(i.param.name); });

}  // namespace ai_stunt_test
