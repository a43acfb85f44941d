// The order in which components hear about their life.
#include <gtest/gtest.h>

#include <functional>

#include "Recorder.h"
#include "engine/core/World.h"
#include "support/SceneHarness.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;
using testing_support::SceneHarness;
using Lines = std::vector<std::string>;

namespace {

// One row of the table: act drives a fresh harness, and expected is the whole journal afterwards,
// so an extra callback fails the row just as a lost one does.
struct Case {
    const char* name;
    std::function<void(SceneHarness&)> act;
    Lines expected;
};

// Frame-phase callbacks: a ticking recorder with a fixed step that lands once per frame.
Lines OneFrame(const std::string& id) { return {id + ":step", id + ":frame", id + ":after"}; }

}  // namespace

// The suite is empty because each run builds its own harness; the fixture only carries the Case
// parameter.
class Lifecycle : public ::testing::TestWithParam<Case> {};

TEST_P(Lifecycle, CallbacksArriveInOrder) {
    SceneHarness h(0.02f);
    // The journal is one static list for the whole process, so lines left by an earlier test must
    // go before act runs.
    Journal().clear();
    GetParam().act(h);
    EXPECT_EQ(Journal(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Lifecycle,
    ::testing::Values(Case{"built_scene_in_hierarchy_order",
                           [](SceneHarness& h) {
                               // Create and activate come as a pair for each object, parent before
                               // child; the scene is not created as a whole first and activated
                               // afterwards.
                               h.Build([&] {
                                   GameObject* a = h.Create("A");
                                   a->AddComponent<Recorder>("a");
                                   h.Create("B", a)->AddComponent<Recorder>("b");
                               });
                           },
                           {"a:create", "a:activate", "b:create", "b:activate"}},
                      Case{"first_active_before_first_step_then_frame_order",
                           [](SceneHarness& h) {
                               // Adding the component outside Build gives create and activate at
                               // once, while "first" waits for the next step and comes ahead of
                               // that frame's own callbacks.
                               h.Create("A")->AddComponent<Recorder>("a", true);
                               h.Step(1);
                           },
                           Lines{"a:create", "a:activate", "a:first", "a:step", "a:frame", "a:after"}},
                      Case{"inactive_object_is_created_when_first_activated",
                           [](SceneHarness& h) {
                               GameObject* a = nullptr;
                               h.Build([&] {
                                   a = h.Create("A");
                                   // The object is switched off before the recorder is added, so
                                   // not even create is heard during the build.
                                   a->SetActive(false);
                                   a->AddComponent<Recorder>("a");
                               });
                               // The marker splits the journal: anything logged during the build
                               // would stand before it. Both callbacks must come after it, from
                               // the SetActive call itself.
                               Journal().push_back("--");
                               a->SetActive(true);
                           },
                           {"--", "a:create", "a:activate"}},
                      Case{"parent_deactivation_reaches_children_and_back",
                           [](SceneHarness& h) {
                               GameObject* a = h.Create("A");
                               // The recorder sits on the child while only the parent is switched.
                               // The child hears both changes within the calls, with no step
                               // between, and the return brings activate without a second create.
                               h.Create("B", a)->AddComponent<Recorder>("b");
                               a->SetActive(false);
                               a->SetActive(true);
                           },
                           {"b:create", "b:activate", "b:deactivate", "b:activate"}},
                      Case{"disabling_a_component_deactivates_only_it",
                           [](SceneHarness& h) {
                               GameObject* a = h.Create("A");
                               auto* r = a->AddComponent<Recorder>("a", true);
                               a->AddComponent<Recorder>("c");
                               // Disabled before any step, "a" misses its first active callback in
                               // the next frame while "c" gets its own. After enabling, "a" hears
                               // activate at once and "first" only in the second step.
                               r->SetEnabled(false);
                               h.Step(1);
                               r->SetEnabled(true);
                               h.Step(1);
                           },
                           [] {
                               // Only "a" ticks, so "c" adds nothing beyond its create, activate
                               // and first. The first step therefore logs just c:first, and the
                               // frame lines appended below all come from the second step.
                               Lines l{"a:create",     "a:activate", "c:create",   "c:activate",
                                       "a:deactivate", "c:first",    "a:activate", "a:first"};
                               for (auto& s : OneFrame("a")) l.push_back(s);
                               return l;
                           }()},
                      Case{"destroy_is_deferred_to_the_end_of_the_frame",
                           [](SceneHarness& h) {
                               GameObject* a = h.Create("A");
                               a->AddComponent<Recorder>("a");
                               h.Step(1);
                               Destroy(a);
                               // The marker shows that Destroy itself calls nothing: deactivate
                               // and destroyed are logged only during the step that follows.
                               Journal().push_back("requested");
                               h.Step(1);
                           },
                           {"a:create", "a:activate", "a:first", "requested", "a:deactivate", "a:destroyed"}},
                      Case{"destroyed_object_gets_no_more_frames",
                           [](SceneHarness& h) {
                               GameObject* a = h.Create("A");
                               a->AddComponent<Recorder>("a", true);
                               h.Step(1);
                               Destroy(a);
                               // Two steps are run to cover both sides of the destruction. In the
                               // first the object is still there but marked, and must get no step,
                               // frame or after; the second must add nothing at all.
                               h.Step(2);
                           },
                           [] {
                               Lines l{"a:create", "a:activate", "a:first"};
                               for (auto& s : OneFrame("a")) l.push_back(s);
                               l.push_back("a:deactivate");
                               l.push_back("a:destroyed");
                               return l;
                           }()},
                      Case{"component_added_at_run_time_starts_next_phase",
                           [](SceneHarness& h) {
                               GameObject* a = h.Create("A");
                               // This frame passes before the component exists, so the object is
                               // already running when "late" joins. The next step gives it "first"
                               // and then a full set of frame callbacks, with no frame lost.
                               h.Step(1);
                               a->AddComponent<Recorder>("late", true);
                               h.Step(1);
                           },
                           [] {
                               Lines l{"late:create", "late:activate", "late:first"};
                               for (auto& s : OneFrame("late")) l.push_back(s);
                               return l;
                           }()},
                      Case{
                          "application_pause_reaches_active_components",
                          [](SceneHarness& h) {
                              GameObject* a = h.Create("A");
                              a->AddComponent<Recorder>("a");
                              GameObject* b = h.Create("B");
                              b->AddComponent<Recorder>("b");
                              // B is switched off before the pause, so neither pause nor resume
                              // reaches its recorder. Both notices arrive without a step, which is
                              // also why no "first" line appears.
                              b->SetActive(false);
                              World::Get().NotifyAppPause(true);
                              World::Get().NotifyAppPause(false);
                          },
                          {"a:create", "a:activate", "b:create", "b:activate", "b:deactivate", "a:pause", "a:resume"}}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(LifecycleRefs, RefReadsEmptyOnlyAfterTheDestructionRuns) {
    SceneHarness h;
    GameObject* a = h.Create("A");
    auto* r = a->AddComponent<Recorder>("a");
    // Two references are held, one to the object and one to its component, to show that destroying
    // the object empties both.
    Ref<GameObject> ro(a);
    Ref<Recorder> rc(r);
    Destroy(a);
    EXPECT_TRUE(ro);  // still there until the end of the frame
    h.Step(1);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rc);
    EXPECT_EQ(rc.get(), nullptr);
}

TEST(LifecycleRefs, DestroyingOneComponentKeepsItsObject) {
    SceneHarness h;
    GameObject* a = h.Create("A");
    auto* r = a->AddComponent<Recorder>("a");
    auto* other = a->AddComponent<Recorder>("b");
    Ref<Recorder> rr(r);
    Destroy(r);
    h.Step(1);
    EXPECT_FALSE(rr);
    // The lookup must pass over the destroyed recorder to the one added after it, and the
    // component list must have shrunk from two to one.
    EXPECT_EQ(a->GetComponent<Recorder>(), other);
    EXPECT_EQ(a->components().size(), 1u);
}

TEST(LifecycleRefs, ComponentLookupsFollowAddsAndDestroys) {
    SceneHarness h;
    GameObject* a = h.Create("A");
    // Asking first checks that an empty answer is not remembered: the add below must be seen by
    // the same lookup.
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);  // asked before there is one
    auto* first = a->AddComponent<Recorder>("first");
    EXPECT_EQ(a->GetComponent<Recorder>(), first);
    auto* second = a->AddComponent<Recorder>("second");
    EXPECT_EQ(a->GetComponent<Recorder>(), first);  // still the first in order
    // A lookup by base class finds derived components too, and gives the same one as the lookup by
    // exact type.
    EXPECT_EQ(a->GetComponent<Component>(), first);
    Destroy(first);  // dying already: no longer found, before it is gone
    // The answer moves to the second recorder as soon as Destroy is called, unlike a Ref, which
    // stays set until the destruction runs. The step below must not change it again.
    EXPECT_EQ(a->GetComponent<Recorder>(), second);
    h.Step(1);
    EXPECT_EQ(a->GetComponent<Recorder>(), second);
    Destroy(second);
    h.Step(1);
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
}

TEST(LifecycleRefs, DelayedDestroyWaitsForScaledTime) {
    SceneHarness h(0.1f);
    GameObject* a = h.Create("A");
    Ref<GameObject> ro(a);
    Destroy(a, 0.5f);
    // Four frames of 0.1 s reach 0.4 s, short of the 0.5 s delay. Two more reach 0.6 s, which
    // leaves a frame to spare for rounding in the summed time.
    h.Step(4);
    EXPECT_TRUE(ro);
    h.Step(2);
    EXPECT_FALSE(ro);
}

TEST(LifecycleRefs, SetActiveThroughARefSkipsEmptyAndDestroyedTargets) {
    SceneHarness h;
    GameObject* a = h.Create("A");
    a->AddComponent<Recorder>("a");
    Ref<GameObject> ro(a);
    // Clearing here drops the create and activate lines, so the final check sees only what the
    // switches and the destruction log.
    Journal().clear();
    SetActive(ro, false);
    EXPECT_FALSE(a->activeSelf());
    // An empty reference and a plain null are both accepted and do nothing, so callers need no
    // check of their own.
    SetActive(Ref<GameObject>{}, false);
    SetActive(nullptr, true);
    SetActive(ro, true);
    EXPECT_TRUE(a->activeSelf());
    Destroy(a);
    h.Step(1);
    SetActive(ro, false);  // the object is gone: nothing to switch, nothing touched
    // The first two lines come from the two switches through the reference, the last two from the
    // destruction. The final SetActive must add none.
    EXPECT_EQ(Journal(), (Lines{"a:deactivate", "a:activate", "a:deactivate", "a:destroyed"}));
}
