#pragma once
// What land does to a hull. Islands and rocks carry the tag "Land" (their
// colliders sit on the tagged object or below it); ramps, rails, crates and
// the water do not. A contact point resting on land drags the hull hard
// along the ground, and the propeller pushes nothing while the hull sits on
// land, so a boat that runs up a beach stops there: its AI driver's stuck
// check, or the player's respawn button, puts it back on the course.
//
// The share of the hull on land is that of its grounded contact points whose
// ground is land. Throttle, reverse, brake, boost and steering are cut by that
// share (the propeller and the rudder are out of the water); the handbrake is
// left alone. A boat with its bow on a beach and its stern in the water keeps
// part of its drive, so it can back off.
#include <array>

#include "platform/vehicle/HullModel.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace platform {

class HullContactPoint;

class HullLand {
public:
    static constexpr const char* kTag = "Land";
    static constexpr float kDrag = 1.5f;      // per second, with all four points on land
    static constexpr float kFriction = 5.0f;  // m/s^2, with all four points on land

    // Whether the collider is land: it, or an object above it, is tagged "Land".
    static bool IsLand(const engine::Collider* collider);
    // Share (0..1) of the grounded points whose ground is land; 0 when none is grounded.
    static float Share(const std::array<HullContactPoint*, 4>& points);
    // Number of points grounded on land.
    static int PointsOnLand(const std::array<HullContactPoint*, 4>& points);

    // The input with the drive cut by the share on land.
    static HullInput Drive(const HullInput& input, float landShare);
    // Slows the hull along the ground by its points on land (after a hull step).
    static void Drag(engine::Rigidbody& body, const std::array<HullContactPoint*, 4>& points, float dt);
};

}  // namespace platform
