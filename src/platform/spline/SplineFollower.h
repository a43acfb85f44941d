#pragma once
// Carries its object along an assigned spline every physics step, facing
// along the curve, at `speed` in `direction`; with no spline assigned it
// leaves the object alone. When the object has a body, its velocity follows
// the rail too, so it leaves the rail with the rail's speed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace platform {

class Spline;

class SplineFollower : public engine::Component {
public:
    enum class Direction { Forward = 1, Backward = -1 };
    enum class EndMode { Stop, Loop, PingPong };

    float speed = 30.f;  // world units per second
    Direction direction = Direction::Forward;
    EndMode endMode = EndMode::Stop;
    bool faceAlongCurve = true;

    // Assigns a spline, or none (null) to let the object go.
    void SetSpline(Spline* spline);
    Spline* spline() const { return spline_.get(); }
    // Distance along the spline from its start.
    void SetPosition(float distance) { position_ = distance; }
    float position() const { return position_; }
    // True once a Stop follower has reached the end.
    bool atEnd() const;

    void OnPhysicsStep() override;

private:
    engine::Ref<Spline> spline_;
    float position_ = 0.f;
};

}  // namespace platform
