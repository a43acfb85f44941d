/*
 * Moves a hull by spring forces at its contact points and by velocity changes for drive, grip and
 * yaw. Step first probes under every point for a ramp or water and applies the springs, then uses
 * the contact count and summed normals to choose between driving along the surface and levelling
 * out in the air. DriveFor supplies the figures Step drives with. Step also writes its findings
 * into the contact points.
 */
#include "platform/vehicle/HullModel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Water.h"
#include "platform/vehicle/BoatHandling.h"
#include "platform/vehicle/HullContactPoint.h"

namespace platform {

using namespace engine;

HullDrive HullModel::DriveFor(const BoatHandling& h, float engineTorque, float minEngineRpm, float maxEngineRpm,
                              float maxSpeedKmh) {
    HullDrive d;
    // The rev limit stretches the top speed; torque and idle rpm the pull.
    const float revs = std::clamp(maxEngineRpm / h.maxEngineRpm, 0.5f, 2.f);
    // Converts km/h to m/s: 90 km/h at the row's own rev limit gives 25. The floor of 1 keeps the
    // result above zero, since Step divides by it.
    d.topSpeed = std::max(maxSpeedKmh, 1.f) * revs / 3.6f;
    // The square root softens upgrades: double torque gives about 1.41 times the pull, and the
    // clamp limits the factor to roughly 0.32..2.
    const float torque = std::sqrt(std::clamp(engineTorque / h.engineTorque, 0.1f, 4.f));
    const float idle = std::clamp(1.f + 0.15f * (minEngineRpm - h.minEngineRpm) / 1000.f, 0.5f, 2.f);
    d.acceleration = h.acceleration * torque * idle;
    d.yawRate = h.yawRate;
    d.turnSpeed = h.turnSpeed;
    d.grip = h.grip;
    return d;
}

std::array<Vector3, 4> HullModel::PointLayout(float length, float width) {
    const float x = 0.5f * width, z = 0.5f * length;
    return {Vector3(-x, 0, z), Vector3(x, 0, z), Vector3(-x, 0, -z), Vector3(x, 0, -z)};
}

int HullModel::Step(Rigidbody& body, const std::array<HullContactPoint*, 4>& points, const HullInput& in,
                    const HullDrive& drive, float dt) {
    Transform& t = *body.transform();
    const Vector3 up = t.up();
    const Vector3 fwd = t.forward();
    const float mass = std::max(body.mass, 1.f);
    const float omega = 2.f * Mathf::PI * kFrequency;
    // Each point carries a quarter of the mass, so the four springs together bounce at kFrequency
    // whatever the hull weighs. The damping below is derived from the same mass and frequency, so
    // it scales along.
    const float k = 0.25f * mass * omega * omega;
    const float c = 0.25f * mass * 2.f * kDampingRatio * omega;

    contacts_ = 0;
    Vector3 normalSum(0.f);
    // One broad test for ramps near the hull before probing for them.
    std::array<Vector3, 4> at{};
    Vector3 lo(1e30f), hi(-1e30f);
    for (size_t i = 0; i < 4; ++i) {
        if (!points[i]) continue;
        // Points sit on the hull itself: their place from the hull's pose.
        const Transform* pt = points[i]->transform();
        at[i] = pt->parent() == &t ? t.TransformPoint(pt->localPosition()) : pt->position();
        // The box takes in both ends of every probe, so when it holds nothing static the ray casts
        // can be skipped without missing a ramp.
        for (const Vector3& e : {at[i] + up * kProbeLift, at[i] - up * kRestLength}) {
            lo = glm::min(lo, e);
            hi = glm::max(hi, e);
        }
    }
    const bool rampsNear = Physics::AnyStaticInBox(lo, hi);
    // The springs push and read the hull's velocity about its centre of
    // mass; the hull does not move before the physics step.
    const Vector3 com = body.worldCenterOfMass();
    bool wet = false;  // the hull sits in the water (whatever its attitude)
    for (size_t i = 0; i < 4; ++i) {
        HullContactPoint* point = points[i];
        if (!point) continue;
        const Vector3 p = at[i];
        const Vector3 origin = p + up * kProbeLift;
        const Vector3 dir = -up;
        const float reach = kProbeLift + kRestLength;
        float best = reach;
        bool found = false, water = false;
        Vector3 normal = Vec3::up;
        Collider* ground = nullptr;
        RaycastHit hit;
        if (rampsNear && Physics::RaycastStatic(origin, dir, reach, hit)) {
            best = hit.distance;
            normal = hit.normal;
            ground = hit.collider;
            found = true;
        }
        // Divides the height above the water by the downward part of the probe direction. The
        // limit keeps that divisor away from zero and drops the water probe once the hull tilts
        // past about 72 degrees.
        if (dir.y < -0.3f) {
            const float along = (origin.y - Water::HeightAt(p.x, p.z)) / -dir.y;
            if (along < best) {
                best = along;
                normal = Water::NormalAt(p.x, p.z);
                ground = nullptr;
                found = water = true;
            }
        }
        // A hit 1.8 m along the probe is 0.3 m below the point, which pushes the 0.6 m spring in
        // by 0.3. The distance to the water turns negative when the probe's start is submerged, so
        // the cap bounds the force.
        const float compression = found ? std::min(kRestLength - (best - kProbeLift), 2.5f) : 0.f;
        point->isGrounded = compression > 0.f;
        point->onWater = point->isGrounded && water;
        point->compression = std::max(compression, 0.f);
        point->groundCollider = point->isGrounded ? ground : nullptr;
        point->groundNormal = normal;
        point->groundPoint = origin + dir * best;
        const float depth = Water::HeightAt(p.x, p.z) - p.y;
        wet = wet || depth > -2.f;
        if (!point->isGrounded) {
            // A point under water that its spring cannot reach (the hull on its
            // side or upside down) floats straight up; the levelling rights it.
            if (depth > 0.f) {
                const float vy = body.GetPointVelocity(p, com).y;
                body.AddForceAtPosition(Vec3::up * std::max(k * std::min(depth, 2.f) - c * vy, 0.f), p, com);
            }
            continue;
        }
        ++contacts_;
        normalSum += normal;
        const float vUp = glm::dot(body.GetPointVelocity(p, com), up);
        // The floor at zero lets the spring push but not pull, so a fast rebound is not held down
        // by the damper.
        const float force = std::max(k * compression - c * vUp, 0.f);
        body.AddForceAtPosition(up * force, p, com);
    }

    const Vector3 v = body.velocity();
    const Vector3 w = body.angularVelocity() * Mathf::Deg2Rad;
    if (contacts_ > 0) {
        const Vector3 n = Math3::Normalized(normalSum);
        Vector3 f = Math3::Normalized(fwd - n * glm::dot(fwd, n));
        if (glm::dot(f, f) < 0.5f) f = fwd;
        const Vector3 r = Math3::Normalized(glm::cross(n, f));
        const float vf0 = glm::dot(v, f);
        const float vl = glm::dot(v, r);
        // Two points in contact already give full drive and grip; a single one gives half.
        const float share = std::min(1.f, contacts_ / 2.f);
        const float hb = std::clamp(in.handbrake, 0.f, 1.f);

        // Grip: sideways speed is mostly turned into speed along the hull.
        const float grip = drive.grip * (1.f - 0.7f * hb);
        const float vl2 = vl * (1.f - std::min(1.f, grip * dt * share));
        // Returns kTurnKeep of the squared sideways speed that grip removed. With 20 m/s forward
        // and sideways speed cut from 5 to 4.6, the result is sqrt(400 + 0.85 * 3.84), about
        // 20.08. copysign keeps a hull that moves backward going backward.
        const float vf = std::copysign(std::sqrt(std::max(vf0 * vf0 + kTurnKeep * (vl * vl - vl2 * vl2), 0.f)), vf0);

        const float boost = std::clamp(in.boost, 0.f, 1.f);
        const float top = drive.topSpeed * (1.f + kBoostTopSpeed * boost);
        const float pull = drive.acceleration * (1.f + kBoostAccel * boost);
        const float throttle = std::clamp(in.throttle, 0.f, 1.f);
        const float back = std::clamp(std::max(in.brake, in.reverse), 0.f, 1.f);
        float a = 0.f;
        if (throttle > 0.f) {
            const float target = top * throttle;
            if (vf < target) {
                const float x = std::max(vf, 0.f) / top;
                // Pull fades to 30% at top speed, and the second limit stops a step's thrust from
                // overshooting the target.
                a = std::min(pull * throttle * (1.f - 0.7f * x * x), (target - vf) / dt);
            } else {
                a = -kOverSpeedDrag * (vf - target);
            }
        } else if (back > 0.f) {
            // The brake only slows the hull above 0.5 m/s; below that it falls through to
            // reversing. Reverse input without brake takes the other branch at any speed.
            if (vf > 0.5f && in.brake > 0.f) {
                a = std::max(-kBrakeDecel * in.brake, -vf / dt);
            } else {
                const float target = -top * kReverseShare * back;
                a = vf > target ? std::max(-0.5f * pull * back, (target - vf) / dt) : kOverSpeedDrag * (target - vf);
            }
        } else {
            a = -kCoastDrag * vf;
            if (vf > top) a -= kOverSpeedDrag * (vf - top);
        }
        if (hb > 0.f && std::fabs(vf) > 0.01f) {
            const float stop = std::min(kHandbrakeDecel * hb, std::fabs(vf) / dt);
            a -= std::copysign(stop, vf);
        }
        // The drive figures are net of the hull's normal drag.
        if (throttle > 0.f || back > 0.f) a += std::min(body.drag, kNormalDrag) * vf;

        // Only the drive term is scaled by share here, because the grip terms already contain it.
        body.AddForce(f * (a * dt * share + (vf - vf0)) + r * (vl2 - vl), ForceMode::VelocityChange);

        const float authority = std::min(1.f, std::fabs(vf) / std::max(drive.turnSpeed, 0.1f));
        // Steering needs way on: with a turnSpeed of 15, moving at 5 m/s gives a third of the yaw
        // rate. The sign flips when going backward.
        const float yawTarget =
            std::clamp(in.steer, -1.f, 1.f) * drive.yawRate * Mathf::Deg2Rad * authority * (vf >= 0.f ? 1.f : -1.f);
        const float yawNow = glm::dot(w, n);
        const float dYaw = (yawTarget - yawNow) * std::min(1.f, 6.f * dt) * share;
        const Vector3 tilt = w - n * yawNow;  // pitch and roll rates: the water calms them
        body.AddTorque((n * dYaw - tilt * std::min(1.f, 2.f * dt)) * Mathf::Rad2Deg, ForceMode::VelocityChange);
    } else {
        if (!wet) body.AddForce(Vec3::down * kAirGravity, ForceMode::Acceleration);
        // Level out in flight so the hull lands flat; a capsized hull in the
        // water rolls back over.
        Vector3 axis = glm::cross(up, Vec3::up);
        float gain = 4.f;
        if (wet && up.y < 0.5f) {
            // The cross product shrinks to nothing as the hull nears fully upside down, so it is
            // normalised, or replaced by the forward axis, to keep a capsized hull rolling.
            axis = glm::length(axis) > 0.1f ? Math3::Normalized(axis) : fwd;
            gain = 10.f;
        }
        const Vector3 tilt = w - Vec3::up * glm::dot(w, Vec3::up);
        body.AddTorque((axis * (gain * dt) - tilt * std::min(1.f, 2.f * dt)) * Mathf::Rad2Deg,
                       ForceMode::VelocityChange);
        body.AddForce(-v * (glm::length(v) * 0.0002f), ForceMode::Acceleration);
    }
    forwardSpeed_ = glm::dot(body.velocity(), fwd);
    return contacts_;
}

}  // namespace platform
