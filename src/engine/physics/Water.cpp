/*
 * Computes the water surface from one shared Settings object and the time, keeping no state
 * between calls, so equal inputs give equal heights. The normal is derived from nearby heights.
 */
#include "engine/physics/Water.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

namespace {
Water::Settings& Current() {
    static Water::Settings s;
    return s;
}
}  // namespace

const Water::Settings& Water::settings() { return Current(); }
void Water::Configure(const Settings& s) { Current() = s; }
void Water::Reset() { Current() = Settings{}; }

float Water::HeightAt(float x, float z) { return HeightAt(x, z, Time::time()); }

float Water::HeightAt(float x, float z, float time) {
    const Settings& s = Current();
    if (s.swellHeight == 0.f) return s.level;
    // Two long, slow crossing swells; amplitude split so the crest is swellHeight.
    const float k = 2.f * Mathf::PI / std::max(s.swellLength, 1.f);
    // The lower bounds keep a zero or negative length or period from dividing by zero or reversing
    // the swell.
    const float w = 2.f * Mathf::PI / std::max(s.swellPeriod, 0.1f);
    const float a = 0.5f * s.swellHeight;
    // With the defaults the second swell is about 57 m long (40 / 0.7) and takes 7.5 s (6 / 0.8).
    return s.level + a * std::sin(k * (0.8f * x + 0.6f * z) - w * time) +
           a * std::sin(k * 0.7f * (-0.5f * x + 0.87f * z) - 0.8f * w * time);
}

Vector3 Water::NormalAt(float x, float z) {
    const Settings& s = Current();
    if (s.swellHeight == 0.f) return Vec3::up;
    // One time for all four samples, so both slopes belong to the same surface.
    const float t = Time::time();
    const float e = 0.25f;
    const float dx = (HeightAt(x + e, z, t) - HeightAt(x - e, z, t)) / (2.f * e);
    const float dz = (HeightAt(x, z + e, t) - HeightAt(x, z - e, t)) / (2.f * e);
    return Math3::Normalized(Vector3(-dx, 1.f, -dz));
}

}  // namespace engine
