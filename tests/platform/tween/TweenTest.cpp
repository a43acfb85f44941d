// Tweens: a pass from one end to the other, back-and-forth and restarting
// loops, a fixed number of passes, and the weakest devices playing an endless
// tween once.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefStore.h"
#include "platform/tween/Tween.h"
#include "support/SceneHarness.h"

namespace tween_test {

using namespace engine;
using platform::Tween;
using platform::TweenLoop;
using platform::TweenProperty;

struct TweenCase {
    const char* what;
    // Stored under "LowerDvc" before the tween is built. In these cases class 1 cuts an endless
    // tween to one pass, while classes 0 and 2 let it run.
    int deviceClass;
    TweenLoop loop;
    // -1 is endless. A positive number counts single passes, so there and back is 2.
    int loops;
    float seconds;  // played for this long (passes of 1 s)
    float expectedX;
    bool playing;
};

// The x runs from 0 to 10 in each 1 s pass. In ping pong the even passes, counted from 0, go
// forward: at 10.5 s pass 10 is half done, giving 5, and after two counted passes the tween rests
// back at 0.
const TweenCase kCases[] = {
    {"half a pass", 0, TweenLoop::PingPong, -1, 0.5f, 5.f, true},
    {"ping pong comes back", 0, TweenLoop::PingPong, -1, 1.5f, 5.f, true},
    {"ping pong back at the start after two passes", 0, TweenLoop::PingPong, -1, 2.f, 0.f, true},
    {"restart begins again from the start", 0, TweenLoop::Restart, -1, 1.25f, 2.5f, true},
    {"two passes then it rests at the start", 0, TweenLoop::PingPong, 2, 5.f, 0.f, false},
    {"one restarting pass rests at the end", 0, TweenLoop::Restart, 1, 3.f, 10.f, false},
    {"endless on a class 2 device keeps going", 2, TweenLoop::PingPong, -1, 10.5f, 5.f, true},
    {"endless on a class 1 device plays once", 1, TweenLoop::PingPong, -1, 10.5f, 10.f, false},
    {"counted loops on a class 1 device keep their count", 1, TweenLoop::PingPong, 3, 2.5f, 5.f, true},
};

class Tweens : public ::testing::TestWithParam<TweenCase> {};

TEST_P(Tweens, EndWhereThePassesTakeThem) {
    const TweenCase& c = GetParam();
    // A step of 0.01 s moves x by 0.1, so the tolerance of 0.15 below allows for being one step
    // early or late.
    testing_support::SceneHarness h(0.01f);
    PrefStore::SetInt("LowerDvc", c.deviceClass);
    Tween* t = nullptr;
    h.Build([&] {
        t = h.Create("Prop")->AddComponent<Tween>();
        t->from = {0.f, 1.f, 0.f};
        t->to = {10.f, 1.f, 0.f};
        t->duration = 1.f;
        t->loop = c.loop;
        t->loops = c.loops;
        // Without easing x grows evenly with time, which is what lets the table say 2.5 for a
        // quarter of a pass.
        t->easeInOut = false;
    });
    h.StepSeconds(c.seconds);
    EXPECT_NEAR(t->transform()->localPosition().x, c.expectedX, 0.15f);
    // Both ends have y = 1, so any other value would mean the tween disturbs an axis that should
    // rest.
    EXPECT_FLOAT_EQ(t->transform()->localPosition().y, 1.f);
    EXPECT_EQ(t->playing(), c.playing);
}

// Test names may hold only letters, digits and underscores, so "half a pass" becomes
// "half_a_pass". The texts must still differ after this change.
INSTANTIATE_TEST_SUITE_P(Cases, Tweens, ::testing::ValuesIn(kCases), [](const auto& p) {
    std::string n = p.param.what;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(Tween, EasesAndWaitsForItsDelayAndTurnsAndScales) {
    testing_support::SceneHarness h(0.01f);
    Tween *spin = nullptr, *grow = nullptr;
    h.Build([&] {
        GameObject* g = h.Create("Prop");
        spin = g->AddComponent<Tween>();
        spin->property = TweenProperty::Rotation;
        spin->to = {0.f, 90.f, 0.f};
        spin->duration = 2.f;
        // The delay comes on top of the duration: the turn runs from 1 s to 3 s, while the scaling
        // of the other object, with no delay, runs from 0 s to 2 s.
        spin->delay = 1.f;
        grow = h.Create("Other")->AddComponent<Tween>();
        grow->property = TweenProperty::Scale;
        grow->from = Vector3(1.f);
        grow->to = Vector3(3.f);
        grow->duration = 2.f;
    });
    h.StepSeconds(0.9f);
    EXPECT_NEAR(spin->transform()->localEulerAngles().y, 0.f, 0.01f);  // still waiting
    // Now at 1.5 s, which is 0.5 s into the 2 s turn. An even turn would stand at 22.5 degrees.
    h.StepSeconds(0.6f);
    // A quarter of the way in time, less than a quarter of the turn: eased.
    const float y = spin->transform()->localEulerAngles().y;
    EXPECT_GT(y, 0.5f);
    EXPECT_LT(y, 90.f * 0.25f);
    // Now at 2 s: the turn is half done, where easing in and out meets the even pace again, and
    // the scaling has just finished.
    h.StepSeconds(0.5f);
    EXPECT_NEAR(spin->transform()->localEulerAngles().y, 45.f, 1.f);  // half way at half time
    EXPECT_NEAR(grow->transform()->localScale().x, 3.f, 0.05f);       // the end of its pass
}

}  // namespace tween_test
