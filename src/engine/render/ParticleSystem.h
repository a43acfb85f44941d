#pragma once
// A particle emitter: spray, splash, exhaust flames, crate debris. The
// simulation runs every frame with or without a window (its own seeded
// generator, so it never disturbs the game's random sequence); particles
// are drawn only when a renderer is present.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 position, velocity;
        float age = 0.f, lifetime = 1.f, size = 0.3f;
    };

    // Emission
    float emissionRate = 20.f;  // particles per second while playing
    int maxParticles = 400;
    bool playOnAwake = true;
    bool loop = true;
    float duration = 1.f;  // seconds of emission when not looping
    int burstCount = 0;    // particles emitted at once at every Play
    // Each particle
    float startLifetime = 1.f;
    float startSpeed = 4.f;
    float startSize = 0.4f;
    float endSize = 1.f;       // size at the end of life, as a share of startSize
    float spreadAngle = 25.f;  // cone half-angle around the emitter's forward, degrees
    float gravity = 9.81f;     // metres per second squared, downwards
    float drag = 0.5f;         // share of velocity lost per second
    Vector4 startColor{1.f, 1.f, 1.f, 0.9f};
    Vector4 endColor{1.f, 1.f, 1.f, 0.f};
    bool additive = false;   // glowing (flames) rather than alpha blended
    bool worldSpace = true;  // particles stay where they were emitted

    // Ready-made looks: "Spray", "Splash", "Exhaust", "CrateDebris".
    void ApplyPreset(const std::string& name);

    void Play();
    void Stop(bool clear = false);  // stops emitting; living particles fade out unless cleared
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    void SetSeed(uint32_t seed) { rng_ = seed ? seed : 1u; }

    // Advances the simulation (OnFrame does this with the frame's time).
    void Simulate(float dt);

    // Every system that is active and enabled.
    static const std::vector<ParticleSystem*>& active();
    // Off in a run that draws nothing (the headless game): systems then keep
    // no particles, since only the renderer reads them.
    static void SetSimulated(bool on);
    void OnActivate() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void OnDestroyed() override;

private:
    float Rand01();
    void SpawnOne();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool started_ = false;
    float emitCarry_ = 0.f;
    float elapsed_ = 0.f;
    uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace engine
