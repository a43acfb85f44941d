/*
 * Emits and ages particles on the CPU and lists the active systems for the renderer. Activation
 * registers a system and may call Play, which emits the burst; OnFrame then hands the frame time
 * to Simulate, which moves living particles before adding new ones. New particles come from
 * SpawnOne through Emit, which holds the maxParticles cap. Random draws share the system's rng_,
 * so the order of Rand01 calls shapes a seeded run.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Built on first use, so code running during static initialisation can reach it.
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> r;
    return r;
}
}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::active() { return Registry(); }

// Writes only the fields a branch lists: Spray and Exhaust leave burstCount, loop and duration as
// they were, and an unknown name changes nothing.
void ParticleSystem::ApplyPreset(const std::string& name) {
    if (name == "Spray") {
        emissionRate = 60.f;
        startLifetime = 0.9f;
        startSpeed = 6.f;
        startSize = 0.35f;
        endSize = 2.5f;
        spreadAngle = 30.f;
        gravity = 9.81f;
        drag = 0.8f;
        additive = false;
        startColor = {0.95f, 0.98f, 1.f, 0.85f};
        endColor = {1.f, 1.f, 1.f, 0.f};
    } else if (name == "Splash") {
        emissionRate = 0.f;
        burstCount = 40;
        loop = false;
        duration = 0.2f;
        startLifetime = 1.2f;
        startSpeed = 7.f;
        startSize = 0.5f;
        endSize = 3.f;
        spreadAngle = 60.f;
        gravity = 9.81f;
        drag = 0.6f;
        additive = false;
        startColor = {0.9f, 0.97f, 1.f, 0.9f};
        endColor = {1.f, 1.f, 1.f, 0.f};
    } else if (name == "Exhaust") {
        emissionRate = 80.f;
        startLifetime = 0.35f;
        startSpeed = 5.f;
        startSize = 0.35f;
        endSize = 0.2f;
        spreadAngle = 8.f;
        gravity = -1.f;
        drag = 0.2f;
        additive = true;
        startColor = {1.f, 0.75f, 0.2f, 1.f};
        endColor = {0.9f, 0.15f, 0.05f, 0.f};
    } else if (name == "CrateDebris") {
        emissionRate = 0.f;
        burstCount = 24;
        loop = false;
        duration = 0.1f;
        startLifetime = 1.6f;
        startSpeed = 8.f;
        startSize = 0.3f;
        endSize = 0.8f;
        spreadAngle = 75.f;
        gravity = 14.f;
        drag = 0.1f;
        additive = false;
        startColor = {0.55f, 0.36f, 0.18f, 1.f};
        endColor = {0.45f, 0.3f, 0.15f, 0.f};
    }
}

float ParticleSystem::Rand01() {
    return XorShift32Unit(rng_);
}

// Restarts the emission clock but keeps living particles, so a burst of 40 on top of 390 adds only
// 10 under a cap of 400.
void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0.f;
    emitCarry_ = 0.f;
    if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) SpawnOne();
}

void ParticleSystem::SpawnOne() {
    const Transform* t = gameObject() ? transform() : nullptr;
    // A direction inside the cone around local +Z.
    const float cosMax = std::cos(spreadAngle * Mathf::Deg2Rad);
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's cap; at
    // 60 degrees cz lies between 0.5 and 1.
    const float cz = 1.f - Rand01() * (1.f - cosMax);
    const float sz = std::sqrt(std::max(0.f, 1.f - cz * cz));
    const float phi = Rand01() * 2.f * Mathf::PI;
    Vector3 dir(std::cos(phi) * sz, std::sin(phi) * sz, cz);
    Particle p;
    // Without worldSpace, positions are offsets that the renderer adds to the emitter's position.
    p.position = worldSpace && t ? t->position() : Vector3(0.f);
    if (t) dir = t->TransformDirection(dir);
    const float speed = startSpeed * (0.75f + 0.5f * Rand01());
    p.velocity = Math3::Normalized(dir) * speed;
    // The floor keeps the renderer's age / lifetime from dividing by zero.
    p.lifetime = std::max(0.01f, startLifetime * (0.8f + 0.4f * Rand01()));
    p.size = startSize * (0.8f + 0.4f * Rand01());
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.f) return;
    // One pass: age and move each particle, and close the gaps of the ones
    // whose life ended (the living keep their order).
    const float fall = gravity * dt;
    // Drag 0.8 over 0.1 s keeps 0.92 of the velocity; the floor stops a long step from reversing
    // it.
    const float keep = std::max(0.f, 1.f - drag * dt);
    Particle* out = particles_.data();
    for (Particle *p = particles_.data(), *end = p + particles_.size(); p != end; ++p) {
        p->age += dt;
        if (p->age >= p->lifetime) continue;
        Vector3 v = p->velocity;
        v.y -= fall;
        v *= keep;
        p->velocity = v;
        p->position += v * dt;
        if (out != p) *out = *p;
        ++out;
    }
    particles_.resize(static_cast<size_t>(out - particles_.data()));
    if (!playing_) return;
    elapsed_ += dt;
    if (emissionRate > 0.f) {
        // The fraction carries over: 80 per second over 0.016 s gives 1.28, so one particle now
        // and 0.28 kept.
        emitCarry_ += emissionRate * dt;
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
    }
    // Tested after emitting, so the step that reaches duration still emits.
    if (!loop && elapsed_ >= duration) playing_ = false;
}

void ParticleSystem::OnActivate() {
    // The search keeps a repeated activation from listing the system twice.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
    // Like any emitter, it starts again each time its object comes back.
    if (playOnAwake) Play();
    started_ = true;
}

namespace {
bool gSimulated = true;
}  // namespace

void ParticleSystem::SetSimulated(bool on) { gSimulated = on; }

void ParticleSystem::OnFrame() {
    if (!gSimulated) {
        particles_.clear();  // each system draws from its own random stream: nothing else changes
        return;
    }
    Simulate(Time::deltaTime());
}

void ParticleSystem::OnDeactivate() {
    std::erase(Registry(), this);
    playing_ = false;
    particles_.clear();
}

}  // namespace engine

namespace engine {
// Does nothing if OnDeactivate already removed the pointer; one left behind would dangle.
void ParticleSystem::OnDestroyed() { std::erase(Registry(), this); }
}  // namespace engine
