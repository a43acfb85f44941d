#pragma once
// Device tilt for machines without a tilt sensor: the game pad's left stick
// tilts the device directly; without a stick, the held steering keys roll it
// toward that side at `keyRate` units per second and it rolls back to level at
// the same rate. The result is gravity in the device frame, |value| = 1:
// level is (0, 0, -1), rolled right is +x, pushed forward is +y.
#include "engine/core/Math.h"

namespace engine {

class AccelerometerEmulator {
public:
    float keyRate = 2.f;

    // stick: -1..1 per axis (already dead-zoned, zero when centred);
    // keyDirection: -1 left, 0 none, +1 right.
    Vector3 Update(float deltaSeconds, Vector2 stick, int keyDirection);
    const Vector3& value() const { return value_; }
    void Reset();

private:
    float keyTilt_ = 0.f;
    Vector3 value_{0.f, 0.f, -1.f};
};

}  // namespace engine
