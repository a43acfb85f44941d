// Timed sequences: scaled waits, frame waits, conditions, nesting, stopping.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "support/SceneHarness.h"

using namespace engine;
using testing_support::SceneHarness;

namespace {
class Seq : public Component {
public:
    std::vector<std::string> steps;
    bool flag = false;

    // Passes through three kinds of wait in turn, a scaled time, one frame and a condition, and
    // leaves a word after each, so the last entry tells where the sequence stands.
    Routine Timed() {
        steps.push_back("start");
        co_await Wait::Seconds(0.5f);
        steps.push_back("half");
        co_await Wait::Frame();
        steps.push_back("frame");
        co_await Wait::Until([this] { return flag; });
        steps.push_back("flag");
    }
    Routine Child() {
        steps.push_back("child-start");
        co_await Wait::Seconds(0.2f);
        steps.push_back("child-end");
    }
    Routine Parent() {
        co_await Child();
        steps.push_back("parent-after");
    }
    // Writes the number of the frame in which it resumes, which lets the test measure the length
    // of a zero wait.
    Routine ZeroWait() {
        co_await Wait::Seconds(0.f);
        steps.push_back(std::to_string(Time::frameCount()));
    }
};
}  // namespace

TEST(Routines, RunsToFirstWaitAtOnceThenStepByStep) {
    SceneHarness h(0.1f);
    auto* s = h.Create("A")->AddComponent<Seq>();
    // StartRoutine runs the body up to its first wait before it returns, so "start" is there
    // without a step.
    s->StartRoutine(s->Timed());
    EXPECT_EQ(s->steps, (std::vector<std::string>{"start"}));
    h.StepSeconds(0.4f);
    EXPECT_EQ(s->steps.size(), 1u);
    h.Step(1);  // t = 0.5
    EXPECT_EQ(s->steps.back(), "half");
    h.Step(1);
    EXPECT_EQ(s->steps.back(), "frame");
    // The condition is still false, so three frames pass without progress; one frame after the
    // flag is set the sequence moves on.
    h.Step(3);
    EXPECT_EQ(s->steps.back(), "frame");
    s->flag = true;
    h.Step(1);
    EXPECT_EQ(s->steps.back(), "flag");
    // A finished sequence is dropped from the world's count without being stopped by hand.
    EXPECT_EQ(h.world().routineCount(), 0u);
}

TEST(Routines, ZeroSecondsWaitsExactlyOneFrame) {
    SceneHarness h;
    auto* s = h.Create("A")->AddComponent<Seq>();
    h.Step(3);
    // Started after frame 3, it resumes in frame 4: a wait of zero neither continues at once nor
    // costs two frames.
    s->StartRoutine(s->ZeroWait());
    h.Step(1);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"4"}));
}

TEST(Routines, NestedSequenceRunsToItsEndFirst) {
    SceneHarness h(0.1f);
    auto* s = h.Create("A")->AddComponent<Seq>();
    s->StartRoutine(s->Parent());
    EXPECT_EQ(s->steps, (std::vector<std::string>{"child-start"}));
    // The child waits 0.2 s, and the parent goes on only after it ends; both fit in the 0.3 s
    // stepped here.
    h.StepSeconds(0.3f);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"child-start", "child-end", "parent-after"}));
}

TEST(Routines, TimeScaleZeroHoldsScaledWaits) {
    SceneHarness h(0.1f);
    auto* s = h.Create("A")->AddComponent<Seq>();
    s->StartRoutine(s->Timed());
    Time::SetTimeScale(0.f);
    h.Step(50);
    EXPECT_EQ(s->steps.size(), 1u);
    Time::SetTimeScale(1.f);
    // The 50 frozen frames counted for nothing, so the full 0.5 s is still to run. The entry is
    // read by index because "frame" may already follow it.
    h.StepSeconds(0.6f);
    EXPECT_EQ(s->steps[1], "half");
}

TEST(Routines, StopWithDeactivationDestructionOrByHand) {
    SceneHarness h(0.1f);
    GameObject* a = h.Create("A");
    auto* s = a->AddComponent<Seq>();
    s->StartRoutine(s->Timed());
    a->SetActive(false);
    // Activating again does not bring the sequence back; it would have to be started anew.
    a->SetActive(true);
    h.StepSeconds(1.f);
    EXPECT_EQ(s->steps.size(), 1u);  // the sequence ended with the deactivation

    const RoutineId id = s->StartRoutine(s->Timed());
    // The second "start" was written inside StartRoutine, before the stop, so two entries are
    // right and "half" must never follow.
    s->StopRoutine(id);
    h.StepSeconds(1.f);
    EXPECT_EQ(s->steps.size(), 2u);  // only the second "start"

    s->StartRoutine(s->Timed());
    Destroy(a);
    h.StepSeconds(1.f);
    EXPECT_EQ(h.world().routineCount(), 0u);
}

TEST(Routines, InactiveObjectCannotStartOne) {
    SceneHarness h;
    GameObject* a = h.Create("A");
    auto* s = a->AddComponent<Seq>();
    a->SetActive(false);
    // An id of 0 means nothing was started. The empty list also shows that calling Timed() runs
    // none of its body; only starting it does.
    EXPECT_EQ(s->StartRoutine(s->Timed()), 0u);
    EXPECT_TRUE(s->steps.empty());
}
