#pragma once
// The hull every drive component shares: four contact points, each a spring
// and damper against the water surface or a ramp found by a ray cast along
// the hull's down axis; thrust along the hull while in contact, sideways
// grip, yaw from steering that grows with speed, water and air drag, extra
// gravity and a gentle self-righting while airborne.
//
// Longitudinal model: the drive's acceleration is the net of thrust and
// water drag, falling off toward the top speed and never passing it, so a
// boat at full throttle settles exactly at its top speed; above it (after a
// boost, down a ramp) water drag brings it back.
#include <array>

#include "engine/core/Math.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace platform {

class HullContactPoint;
struct BoatHandling;

struct HullInput {
    float throttle = 0.f;   // 0..1 forward drive
    float reverse = 0.f;    // 0..1 backward drive (jet ski reverse)
    float brake = 0.f;      // 0..1: slows, then reverses once stopped
    float steer = 0.f;      // -1..1, positive to the right
    float handbrake = 0.f;  // 0..1: hard stop, loose grip
    float boost = 0.f;      // 0..1
};

struct HullDrive {
    float topSpeed = 50.f;      // m/s
    float acceleration = 10.f;  // m/s^2 off the line
    float yawRate = 60.f;       // degrees per second
    float turnSpeed = 15.f;     // m/s
    float grip = 4.f;           // per second
};

class HullModel {
public:
    // Tuning that is the same for every hull.
    static constexpr float kRestLength = 0.6f;  // spring length, m
    static constexpr float kProbeLift = 1.5f;   // rays start this far above each point
    static constexpr float kFrequency = 1.6f;   // bounce frequency at rest, Hz
    static constexpr float kDampingRatio = 0.55f;
    static constexpr float kAirGravity = 9.81f;    // extra downward pull while airborne
    static constexpr float kBoostTopSpeed = 0.3f;  // top speed gained at full boost (share)
    static constexpr float kBoostAccel = 1.0f;     // acceleration gained at full boost (share)
    static constexpr float kBrakeDecel = 18.f;     // m/s^2
    static constexpr float kHandbrakeDecel = 10.f;
    static constexpr float kReverseShare = 0.25f;  // reverse top speed, share of forward
    static constexpr float kCoastDrag = 0.25f;     // per second, throttle off
    static constexpr float kOverSpeedDrag = 0.6f;  // per second above top speed
    static constexpr float kNormalDrag = 0.05f;    // body drag the drive makes up for
    static constexpr float kTurnKeep = 0.85f;      // share of the sideways speed grip turns forward

    // Drive figures of a handling row, scaled by the engine's current state.
    static HullDrive DriveFor(const BoatHandling& h, float engineTorque, float minEngineRpm, float maxEngineRpm,
                              float maxSpeedKmh);

    // Local positions of the four points for a hull (front left, front right,
    // rear left, rear right).
    static std::array<engine::Vector3, 4> PointLayout(float length, float width);

    // One physics step: probes, springs, drive. Returns the number of points in contact.
    int Step(engine::Rigidbody& body, const std::array<HullContactPoint*, 4>& points, const HullInput& input,
             const HullDrive& drive, float dt);

    float forwardSpeed() const { return forwardSpeed_; }  // m/s along the hull, negative backward
    int contacts() const { return contacts_; }

private:
    float forwardSpeed_ = 0.f;
    int contacts_ = 0;
};

}  // namespace platform
