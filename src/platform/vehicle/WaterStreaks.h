#pragma once
// Water rushing past, on the chase camera's object: short streaks of foam
// lying on the water ahead of and around the camera, stretched along the
// boat's travel and longer the faster it goes. They stay where they are on
// the water, so the camera sweeps past them; they show from a brisk speed
// on, stronger with speed, and not at all near rest (a calm picture when
// the boat is slow or stopped).
//
// Only the picture needs them: without a renderer nothing is stepped. They
// are drawn by a renderer on an object of their own at the scene root
// ("WaterStreaks"), built the first time a frame is drawn. Their places come
// from a generator of their own, never from the race's random numbers.
#include <cstdint>
#include <vector>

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

class ChaseCamera;

class WaterStreaks : public engine::Component {
public:
    int count = 80;
    float nearDistance = 2.f;   // metres ahead of the camera where streaks may lie...
    float farDistance = 38.f;   // ...up to here
    float minSpeed = 12.f;      // m/s: slower shows no streaks
    float fullSpeed = 50.f;     // m/s: the streaks at their strongest
    float maxAlpha = 0.9f;
    float shutter = 0.07f;      // a streak is this many seconds of the boat's travel long...
    float minLength = 0.6f;     // ...and at least this long (metres)
    float width = 0.4f;         // metres
    float lift = 0.1f;          // metres above the drawn water

    struct Fleck {
        engine::Vector3 position;
        float age = 0.f;
        float life = 1.f;
        float width = 0.3f;
    };

    // How strongly the streaks show now, 0..1 (from the target's speed).
    float visibility() const { return visibility_; }
    const std::vector<Fleck>& flecks() const { return flecks_; }
    // Advances the streaks by dt seconds around the camera (OnFrame does
    // this while frames are drawn; tests call it directly).
    void Step(float dt);
    // Fills `mesh` with the streaks as they stand (world coordinates).
    void BuildMesh(engine::Mesh& mesh) const;

    void OnFirstActive() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void OnDestroyed() override;

private:
    float Rand01();
    void Place(Fleck& f, const engine::Vector3& cam, const engine::Vector3& ahead, bool anyAge);
    float SurfaceAt(float x, float z) const;
    void EnsureRenderer();

    engine::Ref<ChaseCamera> chase_;
    std::vector<Fleck> flecks_;
    engine::Vector3 travel_{0.f, 0.f, 1.f};  // level direction of the boat's travel
    float speed_ = 0.f;
    float visibility_ = 0.f;
    uint32_t rng_ = 0x51A7Eu;
    engine::Ref<engine::GameObject> band_;
    engine::Ref<engine::MeshRenderer> renderer_;
    engine::Ref<engine::WaterSurface> water_;
    engine::MeshPtr mesh_;
};

}  // namespace platform
