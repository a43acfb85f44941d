// The stunt set on the player's boats, the rails' splines on a built level,
// and a whole rail ride there: in at "SplineRampIn", carried over the rail,
// out at "SplineRampOut".
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventTrigger.h"
#include "game/boat/BoatRacerAnimationController.h"
#include "game/boat/PLayerCol.h"
#include "game/boat/SplineRampInfinity.h"
#include "game/boat/SplineRampJetski.h"
#include "game/boat/WaterEffcetControoler.h"
#include "game/race/RaceManager.h"
#include "game/state/PrefKeys.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "scenes/BoatStuntWiring.h"
#include "scenes/RaceTemplates.h"
#include "scenes/SceneList.h"
#include "support/LoadLevel.h"
#include "support/SceneHarness.h"

namespace stunt_wiring_test {

using namespace engine;

// Checks the stunt parts on boats made from templates, then drives the player's boat over a rail
// in a built level. A ride starts when the boat meets an object tagged SplineRampIn: PLayerCol
// reports onRail and the SplineFollower holds that rail's spline until the boat is let go at the
// far end or by a respawn. The tests place the boat by hand and step until that state changes,
// within a limited number of steps. The rider's pose is chosen through the static counter of
// BoatRacerAnimationController, which all tests share.
class BoatStuntWiring : public ::testing::Test {
protected:
    void LoadLevel(int level) { testing_support::LoadLevel(harness, level); }
    // Each step lasts 0.02 seconds, so 50 steps make a second. The step limit of the rail ride
    // divides by the same 0.02 and must change with it.
    testing_support::SceneHarness harness{0.02f};
};

TEST_F(BoatStuntWiring, EveryPlayerBoatCarriesTheStuntSetRiderAndSpray) {
    // The templates must be registered before Instantiate can find a boat by its path.
    scenes::RegisterRaceTemplates();
    for (int boat = 1; boat <= 9; ++boat) {
        SCOPED_TRACE(boat);
        GameObject* g = Templates::Instantiate(scenes::PlayerVehiclePath(boat));
        ASSERT_NE(g, nullptr);
        EXPECT_NE(g->GetComponent<platform::SplineFollower>(), nullptr);
        EXPECT_NE(g->GetComponent<game::PLayerCol>(), nullptr);
        EXPECT_NE(g->GetComponent<game::SplineRampInfinity>(), nullptr);
        // An equality, so it fails both when the jet ski lacks the script and when another boat
        // has it.
        EXPECT_EQ(g->GetComponent<game::SplineRampJetski>() != nullptr, boat == 9);
        auto* water = g->GetComponent<game::WaterEffcetControoler>();
        ASSERT_NE(water, nullptr);
        EXPECT_TRUE(water->Speedparticles && water->LowDevices_Speedparticles);
        // The jet ski's spray follows its own ramp script and the other boats' follows PLayerCol.
        // The casts give both branches one type, bool.
        EXPECT_TRUE(boat == 9 ? static_cast<bool>(water->SplineRampJetskiScript)
                              : static_cast<bool>(water->PLayerColScript));
        Transform* rider = g->transform().Find("Rider");
        ASSERT_NE(rider, nullptr);
        EXPECT_NE(rider->gameObject()->GetComponent<game::BoatRacerAnimationController>(), nullptr);
        // Every pose names joints the rig has.
        auto* anim = rider->gameObject()->GetComponent<Animator>();
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->states().size(), 4u);
        for (const Animator::State& s : anim->states())
            for (const Animator::JointPose& j : s.pose) EXPECT_NE(rider->Find(j.path), nullptr) << j.path;
    }
    // The jet ski shows the posable rider instead of the one modelled on it.
    GameObject* jet = Templates::Instantiate(scenes::PlayerVehiclePath(9));
    auto* r = jet->GetComponent<MeshRenderer>();
    // The count is asserted first because submeshes 3 and 4 are indexed next.
    ASSERT_TRUE(r && r->mesh() && r->mesh()->submeshes.size() == 5u);
    // The two parts are emptied, not removed: the mesh still has five submeshes, so the others
    // keep their places. The sum is zero only if both are empty.
    EXPECT_EQ(r->mesh()->submeshes[3].count + r->mesh()->submeshes[4].count, 0u);
    EXPECT_GT(r->mesh()->submeshes[0].count, 0u);
}

TEST_F(BoatStuntWiring, RailsCarryTheirSplineAndTheBoatRidesThemEndToEnd) {
    // Stored before the load, as the level reads the number of racers when it is built.
    PrefStore::SetInt(game::keys::AiRacerNoDb, 3);
    LoadLevel(3);
    const std::vector<GameObject*> ins = GameObject::FindGameObjectsWithTag("SplineRampIn");
    ASSERT_FALSE(ins.empty());
    for (GameObject* in : ins) {
        const auto* s = in->GetComponent<platform::Spline>();
        ASSERT_NE(s, nullptr);
        // The two ends of a rail are siblings under one parent, so this finds the end that belongs
        // to this start.
        const Transform* out = in->transform().parent()->Find("SplineRampOut");
        ASSERT_NE(out, nullptr);
        // Distance 0 must lie on the way in and the full length on the way out, each to within
        // 0.01. A spline laid in reverse would fail both.
        EXPECT_NEAR(glm::length(s->GetPositionAtDistance(0.f) - in->transform().position()), 0.f, 0.01f);
        EXPECT_NEAR(glm::length(s->GetPositionAtDistance(s->length()) - out->position()), 0.f, 0.01f);
        EXPECT_NE(in->transform().parent()->Find("RailLook"), nullptr);  // drawn
    }

    GameObject* boat = GameObject::FindWithTag("Player");
    ASSERT_NE(boat, nullptr);
    auto* col = boat->GetComponent<game::PLayerCol>();
    auto* follower = boat->GetComponent<platform::SplineFollower>();
    const platform::Spline* rail = ins.front()->GetComponent<platform::Spline>();
    const Transform& in = ins.front()->transform();
    // Head for the rail from 15 m before its foot.
    boat->transform().SetPositionAndRotation(in.position() - in.forward() * 15.f + Vector3(0.f, 0.3f, 0.f),
                                             in.rotation());
    // Covering 15 m at 25 m/s takes 0.6 seconds, about 30 steps, so the limit of 200 leaves ample
    // room.
    boat->GetComponent<Rigidbody>()->SetVelocity(in.forward() * 25.f);
    ASSERT_TRUE(harness.StepUntil([&] { return col->onRail(); }, 200));
    // It must be this rail's spline, not just some spline.
    EXPECT_EQ(follower->spline(), rail);
    float highest = 0.f;
    // The height is sampled in the same predicate that watches for the end of the ride, so the
    // peak is taken along the way. The limit is the ride's own time plus 100 steps: 100 m at a
    // speed of 20 takes 5 seconds, 250 steps, so 350 are allowed.
    ASSERT_TRUE(harness.StepUntil(
        [&] {
            highest = std::max(highest, boat->transform().position().y);
            return !col->onRail();
        },
        static_cast<int>(rail->length() / follower->speed / 0.02f) + 100));
    EXPECT_GT(highest, 5.f);  // up over the rail's hump
    const Vector3 end = rail->GetPositionAtDistance(rail->length());
    EXPECT_LT(glm::length(boat->transform().position() - end), 4.f);
    // The follower must let go of the spline, or it would go on holding the boat to the rail.
    EXPECT_EQ(follower->spline(), nullptr);
    harness.StepSeconds(1.f);  // released: driving on its own, past the rail's end
    EXPECT_EQ(boat->GetComponent<Rigidbody>()->constraints, ConstraintsNone);
    // The dot product measures only progress along the rail's final direction. A boat 6 ahead and
    // 2 to the side scores 6, and one that fell back scores below zero.
    EXPECT_GT(glm::dot(boat->transform().position() - end, rail->GetTangentAtDistance(rail->length())), 5.f);
}

TEST_F(BoatStuntWiring, RaceRespawnMidRailPutsTheBoatBackFreeOfTheRail) {
    PrefStore::SetInt(game::keys::AiRacerNoDb, 3);
    LoadLevel(3);
    GameObject* boat = GameObject::FindWithTag("Player");
    GameObject* in = GameObject::FindWithTag("SplineRampIn");
    ASSERT_TRUE(boat && in && game::RaceManager::instance);
    auto* col = boat->GetComponent<game::PLayerCol>();
    // Set down right at the foot with no run-up, so the ride must begin within 50 steps, one
    // second.
    boat->transform().SetPositionAndRotation(in->transform().position() + Vector3(0.f, 0.3f, 0.f),
                                             in->transform().rotation());
    ASSERT_TRUE(harness.StepUntil([&] { return col->onRail(); }, 50));
    // One second of riding takes the boat away from the foot, so the respawn interrupts a ride in
    // progress.
    harness.StepSeconds(1.f);
    Transform* node = &GameObject::Find("Course/Path/Node0")->transform();
    // Set by hand, so the test need not wait for the start of the race.
    game::RaceManager::instance->raceStarted = true;
    game::RaceManager::instance->RespawnRacer(boat, node, 0.5f);
    harness.StepSeconds(0.5f);
    // The ride flag, the follower's spline and the body's constraints are separate states. Each
    // must be cleared, as any one left over could still hold the boat.
    EXPECT_FALSE(col->onRail());
    EXPECT_EQ(boat->GetComponent<platform::SplineFollower>()->spline(), nullptr);
    EXPECT_EQ(boat->GetComponent<Rigidbody>()->constraints, ConstraintsNone);
    EXPECT_LT(glm::length(boat->transform().position() - node->position()), 8.f);  // still where it was put
}

TEST_F(BoatStuntWiring, TheBoatHudsPedalsAndSteerButtonsPoseTheRider) {
    LoadLevel(1);
    harness.Step();
    using Rider = game::BoatRacerAnimationController;
    const struct {
        const char* button;
        int state;
    } cases[] = {{"Gas", 1}, {"Left", 2}, {"Right", 3}, {"Brake", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Transform* t = GameObject::Find("WavoCanvas")->transform().Find(std::string("Controller Buttons/") + c.button);
        ASSERT_NE(t, nullptr);
        auto* trigger = t->gameObject()->GetComponent<EventTrigger>();
        ASSERT_NE(trigger, nullptr);
        // Cleared before each press, so the value read afterwards comes from this button and not
        // from the one before.
        Rider::counter = 0;
        // Calls the trigger directly, so neither the button's place on the screen nor a real
        // pointer matters.
        trigger->OnPointerDown(PointerEventData{});
        EXPECT_EQ(Rider::counter, c.state);
    }
    // The counter is static and outlives the scene, so it is put back to 0 for later tests.
    Rider::counter = 0;
}

}  // namespace stunt_wiring_test
