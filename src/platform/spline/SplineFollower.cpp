/*
 * Moves the object by keeping one number, the distance travelled along the spline, and turning it
 * into a place and a tangent each physics step. The step advances the distance, lets endMode bring
 * it back into range, then writes the transform and, if there is one, the body's velocity.
 */
#include "platform/spline/SplineFollower.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "platform/spline/Spline.h"

namespace platform {

using namespace engine;

// The distance is kept when the spline changes, so a new rail is joined at the old distance unless
// SetPosition is called too.
void SplineFollower::SetSpline(Spline* s) { spline_ = s; }

// False without a spline and for Loop and PingPong. A Backward follower ends at 0, which is also
// the default position, so it needs SetPosition before it has any way to go.
bool SplineFollower::atEnd() const {
    const Spline* s = spline_.get();
    if (!s || endMode != EndMode::Stop) return false;
    return direction == Direction::Forward ? position_ >= s->length() : position_ <= 0.f;
}

void SplineFollower::OnPhysicsStep() {
    Spline* s = spline_.get();
    if (!s) return;
    const float len = s->length();
    float dir = direction == Direction::Forward ? 1.f : -1.f;
    position_ += dir * speed * Time::fixedDeltaTime();
    switch (endMode) {
        case EndMode::Stop:
            position_ = std::clamp(position_, 0.f, len);
            break;
        case EndMode::Loop:
            // Wraps in both directions: on a length of 100, 103 becomes 3 and -2 becomes 98. A
            // spline of no length has nothing to wrap by and stays at 0.
            position_ = len > 0.f ? Mathf::Repeat(position_, len) : 0.f;
            break;
        case EndMode::PingPong:
            if (position_ > len || position_ < 0.f) {
                // The overshoot is dropped, not reflected: 100.6 on a length of 100 turns round at
                // 100. Flipping dir as well makes this same step's tangent already point the new
                // way.
                position_ = std::clamp(position_, 0.f, len);
                direction = direction == Direction::Forward ? Direction::Backward : Direction::Forward;
                dir = -dir;
            }
            break;
    }
    // The spline's tangent points toward growing distance, so a backward run turns it round for
    // both the facing and the velocity.
    const Vector3 tangent = s->GetTangentAtDistance(position_) * dir;
    Transform* t = transform();
    if (faceAlongCurve)
        t->SetPositionAndRotation(s->GetPositionAtDistance(position_), Quat::LookRotation(tangent));
    else
        t->SetPosition(s->GetPositionAtDistance(position_));
    if (Rigidbody* rb = GetComponent<Rigidbody>()) {
        const bool moving = !(endMode == EndMode::Stop && atEnd());
        // The transform has already been placed for this step; the velocity is what the body
        // carries on with once no spline holds it. At a Stop end it is zero.
        rb->SetVelocity(moving ? tangent * speed : Vector3(0.f));
        rb->SetAngularVelocity(Vector3(0.f));
    }
}

}  // namespace platform
