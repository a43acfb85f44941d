// Delayed calls by method name: every scheduled call runs, on scaled time.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/SceneHarness.h"

using namespace engine;
using testing_support::SceneHarness;

namespace {
class Caller : public Component {
public:
    Caller() {
        Bind("Ping", &Caller::Ping);
        Bind("Tick", &Caller::Tick);
        Bind("StopAll", [this] { CancelInvoke(); });
    }
    void Ping() { pings.push_back(Time::time()); }
    void Tick() { ticks++; }
    std::vector<float> pings;
    int ticks = 0;
};
}  // namespace

TEST(DelayedCalls, DuplicatesAreNotMergedAndEachRunsAtItsTime) {
    SceneHarness h(0.1f);
    auto* c = h.Create("A")->AddComponent<Caller>();
    c->Invoke("Ping", 0.25f);
    h.Step(1);
    c->Invoke("Ping", 0.25f);  // scheduled 0.1 s later than the first
    h.StepSeconds(1.f);
    ASSERT_EQ(c->pings.size(), 2u);
    EXPECT_NEAR(c->pings[0], 0.3f, 1e-4);  // first frame at or after 0.25 s
    EXPECT_NEAR(c->pings[1], 0.4f, 1e-4);  // first frame at or after 0.35 s
}

TEST(DelayedCalls, RepeatingCallFirstDelayThenPeriod) {
    SceneHarness h(0.05f);
    auto* c = h.Create("A")->AddComponent<Caller>();
    c->InvokeRepeating("Tick", 0.2f, 0.1f);
    h.StepSeconds(0.15f);
    EXPECT_EQ(c->ticks, 0);
    h.StepSeconds(0.1f);  // t = 0.25: the first call at 0.2
    EXPECT_EQ(c->ticks, 1);
    h.StepSeconds(0.75f);  // t = 1.0: calls at 0.2, 0.3, ... 1.0
    EXPECT_EQ(c->ticks, 9);
    EXPECT_TRUE(c->IsInvoking("Tick"));
}

TEST(DelayedCalls, CancelByNameOrAll) {
    SceneHarness h(0.1f);
    auto* c = h.Create("A")->AddComponent<Caller>();
    c->Invoke("Ping", 0.5f);
    c->Invoke("Ping", 0.6f);
    c->InvokeRepeating("Tick", 0.f, 0.1f);
    EXPECT_TRUE(c->IsInvoking("Ping"));
    c->CancelInvoke("Ping");
    EXPECT_FALSE(c->IsInvoking("Ping"));
    EXPECT_TRUE(c->IsInvoking());
    h.Step(3);
    EXPECT_TRUE(c->pings.empty());
    EXPECT_GT(c->ticks, 0);
    c->Invoke("StopAll", 0.f);  // a call that cancels the rest, itself included
    h.Step(1);
    const int ticks = c->ticks;
    h.Step(5);
    EXPECT_EQ(c->ticks, ticks);
    EXPECT_FALSE(c->IsInvoking());
}

TEST(DelayedCalls, TimeScaleZeroFreezesThemAndDeactivationDoesNot) {
    SceneHarness h(0.1f);
    GameObject* g = h.Create("A");
    auto* c = g->AddComponent<Caller>();
    c->Invoke("Ping", 0.3f);
    Time::SetTimeScale(0.f);
    h.Step(20);
    EXPECT_TRUE(c->pings.empty());
    Time::SetTimeScale(1.f);
    g->SetActive(false);  // delayed calls outlive deactivation
    h.Step(4);
    EXPECT_EQ(c->pings.size(), 1u);
}

TEST(DelayedCalls, DestroyedOwnerRunsNothingAndUnknownNameIsLogged) {
    SceneHarness h(0.1f);
    GameObject* g = h.Create("A");
    auto* c = g->AddComponent<Caller>();
    c->Invoke("Ping", 0.2f);
    Destroy(g);
    Log::Capture log;
    h.Step(5);  // no crash, nothing runs
    auto* d = h.Create("B")->AddComponent<Caller>();
    d->Invoke("Nope", 0.f);
    h.Step(1);
    EXPECT_TRUE(log.Contains("delayed call 'Nope' on 'B' has no method"));
}
