// Particles simulate headless: emission rate, bursts, play and stop.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Content.h"
#include "engine/render/ParticleSystem.h"
#include "support/SceneHarness.h"

using namespace engine;

namespace {

// Steps particle systems in a scene without a window and checks how many particles live, where
// they are and how fast they move. A scene is built in a callback, the harness then advances it by
// a fixed time per step, and the counts follow from rate, lifetime and elapsed time. Play, Stop,
// presets, seeds and deactivation are driven directly on the component between steps.
TEST(ParticleTest, EmitsAtItsRateWhilePlayingAndFadesOutAfterStop) {
    testing_support::SceneHarness h(0.1f);
    ParticleSystem* ps = nullptr;
    h.Build([&] {
        ps = h.Create("Spray")->AddComponent<ParticleSystem>();
        ps->emissionRate = 50.f;
        ps->startLifetime = 10.f;
    });
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    h.Step(10);  // one second
    EXPECT_NEAR(ps->particleCount(), 50, 2);
    ps->Stop();
    h.Step(10);
    EXPECT_NEAR(ps->particleCount(), 50, 2) << "no new ones, the old ones live on";
    // These 15 seconds outlast the 10 second lifetime, so the last particle emitted before the
    // stop has died too.
    h.Step(150);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
}

// A run that draws nothing keeps no particles, bursts included, and the
// same system fills again once simulation is back on.
TEST(ParticleTest, UnsimulatedSystemsKeepNoParticles) {
    testing_support::SceneHarness h(0.1f);
    ParticleSystem* ps = nullptr;
    h.Build([&] {
        ps = h.Create("Spray")->AddComponent<ParticleSystem>();
        ps->emissionRate = 50.f;
        ps->burstCount = 20;
        ps->startLifetime = 10.f;
    });
    // The switch is static and outlives this test. The counts are therefore kept in locals and the
    // switch is turned back on before anything is checked.
    ParticleSystem::SetSimulated(false);
    h.Step(10);
    const int off = ps->particleCount();
    ps->Play();  // a burst while off
    h.Step(1);
    const int afterBurst = ps->particleCount();
    ParticleSystem::SetSimulated(true);
    EXPECT_EQ(off, 0);
    EXPECT_EQ(afterBurst, 0);
    EXPECT_TRUE(ps->isPlaying()) << "it still plays, it only keeps nothing";
    h.Step(10);
    // One second at 50 a second gives 50. The burst of 20 asked for while simulation was off is
    // not made up afterwards, or the count would be near 70.
    EXPECT_NEAR(ps->particleCount(), 50, 2);
}

TEST(ParticleTest, BurstPresetsEmitOnceAndFallUnderGravity) {
    testing_support::SceneHarness h(0.05f);
    ParticleSystem* ps = nullptr;
    h.Build([&] {
        GameObject* g = h.Create("Crate");
        g->transform().SetPosition({0.f, 5.f, 0.f});
        g->transform().SetEulerAngles({-90.f, 0.f, 0.f});  // emitter forward points up
        ps = g->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->ApplyPreset("CrateDebris");
    });
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    // The burst appears inside Play itself, before any step has run.
    EXPECT_EQ(ps->particleCount(), ps->burstCount);
    h.Step(2);
    EXPECT_FALSE(ps->isPlaying()) << "a burst does not loop";
    float top = -1e9f;
    for (const auto& p : ps->particles()) top = std::max(top, p.position.y);
    EXPECT_GT(top, 5.f) << "thrown upwards first";
    // The first two steps covered 0.1 seconds and these add a full second, enough for gravity to
    // turn the upward throw round.
    h.Step(20);
    for (const auto& p : ps->particles()) EXPECT_LT(p.velocity.y, 0.f) << "then falling";
}

TEST(ParticleTest, StopWithClearRemovesEverythingAndDeactivationStops) {
    testing_support::SceneHarness h;
    ParticleSystem* ps = nullptr;
    h.Build([&] {
        ps = h.Create("Exhaust")->AddComponent<ParticleSystem>();
        ps->ApplyPreset("Exhaust");
    });
    h.Step(10);
    EXPECT_GT(ps->particleCount(), 0);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    h.Step(5);
    ps->gameObject()->SetActive(false);
    // Deactivation both stops the system and drops its particles at once, with no step in between.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleTest, TheSameSeedGivesTheSameParticles) {
    auto run = [](uint32_t seed) {
        testing_support::SceneHarness h;
        ParticleSystem* ps = nullptr;
        h.Build([&] {
            ps = h.Create("Splash")->AddComponent<ParticleSystem>();
            ps->playOnAwake = false;
            ps->ApplyPreset("Splash");
            // The seed is set before Play, so it governs the very first particles, and playOnAwake
            // is off so that none are drawn from another seed.
            ps->SetSeed(seed);
        });
        ps->Play();
        h.Step(3);
        return ps->particles()[0].position;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

}  // namespace

namespace {

TEST(ParticleTest, TheNitroFlamesEffectBlowsBackFastAndGlows) {
    testing_support::SceneHarness h;
    ParticleSystem* p = nullptr;
    ParticleSystem* plain = nullptr;
    h.Build([&] {
        p = h.Create("Flames")->AddComponent<ParticleSystem>();
        plain = h.Create("Plain")->AddComponent<ParticleSystem>();
    });
    ASSERT_TRUE(Content::ApplyEffect("NitroFlames", *p));
    EXPECT_TRUE(p->additive);
    EXPECT_TRUE(p->loop);
    p->Simulate(0.2f);
    ASSERT_GT(p->particleCount(), 10);
    // Along the emitter's forward (+Z), inside a narrow cone.
    for (const ParticleSystem::Particle& q : p->particles()) {
        EXPECT_GT(q.velocity.z, 5.f);
        // A sideways speed below 0.3 of the forward speed keeps each particle within about 17
        // degrees of the axis, seen from above.
        EXPECT_LT(std::fabs(q.velocity.x), 0.3f * q.velocity.z);
    }
    EXPECT_FALSE(Content::ApplyEffect("NoSuchEffect", *plain));
}

}  // namespace
