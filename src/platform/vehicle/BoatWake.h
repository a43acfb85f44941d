#pragma once
// The foam a boat leaves on the water: a band that starts at the stern as
// wide as the hull, spreads and fades behind it, with a bright line along
// each edge (the wake's arms) and churned water down the middle. A boat
// leaves wake only while it moves on the water: in the air, on a ramp, on
// land or at rest the band stops and the old foam fades away.
//
// Only the picture needs it: without a renderer the trail is not stepped at
// all, so headless races pay nothing for it. The band is drawn by a renderer
// on an object of its own at the scene root ("Wake <boat>"), built the first
// time a frame is drawn.
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
class MeshRenderer;
class WaterSurface;
}  // namespace engine

namespace platform {

class BoatWake : public engine::Component {
public:
    float beam = 2.f;            // metres across at the stern
    float sternOffset = -2.5f;   // local z of the stern
    float lifetime = 3.f;        // seconds a stretch of wake lasts
    float spreadShare = 0.12f;   // each edge moves out at this share of the boat's speed...
    float maxSpread = 6.f;       // ...up to this many metres per second
    float minSpeed = 3.f;        // m/s: slower leaves no wake
    float fullSpeed = 30.f;      // m/s: the wake at its strongest
    float spacing = 1.5f;        // metres travelled between two stored stretches
    float lift = 0.12f;          // metres above the drawn water
    int maxSamples = 64;

    struct Sample {
        engine::Vector3 centre;  // on the water, behind the stern
        engine::Vector3 side;    // unit, level, to the boat's right when left
        float age = 0.f;
        float strength = 0.f;  // 0..1, from the speed when left
        float spread = 0.f;    // m/s each edge moves out
        bool joined = false;   // continues the newer neighbour's band
    };

    // Advances the trail by dt seconds: ages it, and leaves a stretch of
    // wake when the boat has moved far enough on the water. OnFrame does
    // this while frames are drawn; tests call it directly.
    void Step(float dt);
    // Newest first.
    const std::deque<Sample>& samples() const { return samples_; }
    // The boat left wake in the last step.
    bool emitting() const { return emitting_; }
    // Speed over the water the trail measured (m/s, smoothed).
    float speed() const { return speed_; }
    // Whether the stern is on the water now.
    bool OnWater() const;

    // Fills `mesh` with the band as it stands (world coordinates).
    void BuildMesh(engine::Mesh& mesh) const;

    void OnFrame() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroyed() override;

private:
    engine::Vector3 Stern() const;
    float SurfaceAt(float x, float z) const;
    void EnsureRenderer();

    std::deque<Sample> samples_;
    engine::Vector3 lastPos_{0.f};
    engine::Vector3 heading_{0.f, 0.f, 1.f};
    float speed_ = 0.f;
    bool seen_ = false;
    bool emitting_ = false;
    engine::Ref<engine::GameObject> band_;
    engine::Ref<engine::MeshRenderer> renderer_;
    engine::Ref<engine::WaterSurface> water_;  // the drawn sea, when there is one
    engine::MeshPtr mesh_;
};

}  // namespace platform
