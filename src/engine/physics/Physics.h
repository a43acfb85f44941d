#pragma once
// The physics world's settings and queries. The world hooks itself into the
// engine's fixed step as soon as a body or collider exists.
//
// Layers: a collision matrix between layers (all pairs collide by default).
// The layer "IgnoreCollision" (defined here) is the respawn layer: an object
// on it does not collide with other bodies (boats pass through each other)
// but still rests on static colliders, still enters triggers and is still hit
// by ray casts. A body's layer is the layer of its first solid collider's
// object (its colliders normally share one layer).
#include <limits>
#include <string>

#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vector3 point{0.f};
    Vector3 normal{0.f};
    float distance = 0.f;
    GameObject* gameObject() const;
};

class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kIgnoreCollisionLayer = 8;
    static constexpr int DefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr int AllLayers = ~0;

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Closest hit along the ray within maxDistance on the layers of layerMask.
    // Triggers are skipped unless includeTriggers.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                        int layerMask = DefaultRaycastLayers, bool includeTriggers = false);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = DefaultRaycastLayers, bool includeTriggers = false);

    // The same against static colliders only (the course: ramps, walls),
    // never triggers nor bodies; what hull probes use.
    static bool RaycastStatic(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                              int layerMask = DefaultRaycastLayers);

    // Whether the bounds of any static solid collider overlap the world box
    // (a cheap test before probing for ramps).
    static bool AnyStaticInBox(const Vector3& min, const Vector3& max);
    // Whether any solid collider (static, or on a body other than `ignore`)
    // has bounds overlapping the box, whatever its layer: when not, no ray
    // inside the box can hit anything but `ignore`.
    static bool AnySolidInBox(const Vector3& min, const Vector3& max, const Rigidbody* ignore = nullptr);
    // The bounds of those solid colliders (static ones, and bodies other than
    // `ignore`), appended to `out` as min/max pairs; false, appending
    // nothing, when the box is too large to ask cheaply.
    static bool SolidBoundsInBox(const Vector3& min, const Vector3& max, const Rigidbody* ignore,
                                 std::vector<std::pair<Vector3, Vector3>>& out);

    // Applies script moves of transforms to the bodies now (the fixed step
    // does this by itself).
    static void SyncTransforms();
    // Gravity and layer matrix back to their defaults (tests).
    static void ResetSettings();
    // Number of bodies and colliders the world simulates (diagnostics).
    static int bodyCount();
    static int colliderCount();
};

}  // namespace engine
