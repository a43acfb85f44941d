/*
 * Turns stick or key input into a unit gravity vector; the keys' tilt is eased from call to call
 * and keeps moving even while the stick overrides it.
 */
#include "engine/input/AccelerometerEmulator.h"

#include <cmath>

namespace engine {

Vector3 AccelerometerEmulator::Update(float deltaSeconds, Vector2 stick, int keyDirection) {
    const float target = static_cast<float>(keyDirection > 0) - static_cast<float>(keyDirection < 0);
    keyTilt_ = Mathf::MoveTowards(keyTilt_, target, keyRate * deltaSeconds);
    Vector2 tilt = (stick.x != 0.f || stick.y != 0.f) ? stick : Vector2(keyTilt_, 0.f);
    const float len = std::sqrt(tilt.x * tilt.x + tilt.y * tilt.y);
    if (len > 1.f) tilt /= len;
    // z takes the rest of the unit length: a tilt of (0.6, 0) gives z = -0.8.
    value_ = Vector3(tilt.x, tilt.y, -std::sqrt(std::max(0.f, 1.f - tilt.x * tilt.x - tilt.y * tilt.y)));
    return value_;
}

void AccelerometerEmulator::Reset() {
    keyTilt_ = 0.f;
    value_ = Vector3(0.f, 0.f, -1.f);
}

}  // namespace engine
