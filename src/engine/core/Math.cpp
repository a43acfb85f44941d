/*
 * Provides the scalar, vector and rotation helpers of the engine. Angles go in and out in degrees
 * and are converted to radians only around the trigonometric calls. Degenerate input such as a
 * zero vector or an empty range mostly gets a fixed answer instead of a division by zero. The
 * quaternion functions build on the vector ones, and Euler and ToEuler have to agree on one
 * rotation order.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace Mathf {

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float v) {
    // Avoids dividing by zero. A reversed range works: InverseLerp(10, 0, 2.5) is -7.5 / -10, or
    // 0.75.
    if (a == b) return 0.f;
    return Clamp01((v - a) / (b - a));
}

// Floor rather than truncation makes negative values wrap upward: -30 with length 360 gives 330.
// The clamp catches rounding that lands just outside the range.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }

// Folds a sawtooth of twice the length into a triangle: t 5 with length 3 gives 3 - |5 - 3|, which
// is 1.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    return length - std::fabs(t - length);
}

// The shortest signed turn, above -180 and up to 180. From 10 to 350 the wrapped difference is
// 340, which becomes -20.
float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// A negative maxDelta moves away from the target.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Aims at current + d so that the step goes the short way round. From 350 toward 10 with a
    // step of 15 this gives 365, again unwrapped.
    return MoveTowards(current, current + d, maxDelta);
}

// Zero counts as positive, so the result is never 0.
float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }

bool Approximately(float a, float b) {
    // The tolerance grows with the larger value; close to zero the Epsilon term takes over, as a
    // relative one would shrink to nothing.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.f);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The curve 3t² - 2t³ starts and ends with zero slope; t 0.25 becomes about 0.156.
    t = -2.f * t * t * t + 3.f * t * t;
    return to * t + from * (1.f - t);
}

float Round(float v) { return std::nearbyint(v); }  // default rounding mode: halves to even
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

namespace {
// Ken Perlin's reference permutation, doubled to avoid index wrapping.
constexpr std::array<int, 256> kPerm = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask wraps any index into the 256 entries, so callers can add offsets without a range check.
int P(int i) { return kPerm[static_cast<size_t>(i & 255)]; }
// First and second derivatives are zero at 0 and 1, which keeps neighbouring noise cells joined
// without visible creases.
float Fade(float t) { return t * t * t * (t * (t * 6.f - 15.f) + 10.f); }
// The low three bits of the hash choose one of eight gradient directions; the result is its dot
// product with the offset from the corner.
float Grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}
}  // namespace

// Blends the gradients of the four surrounding lattice corners. The pattern repeats every 256
// units on both axes, and at whole coordinates the offsets vanish, so the result there is 0.5.
float PerlinNoise(float x, float y) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
    const float xf = x - fx, yf = y - fy;
    const float u = Fade(xf), v = Fade(yf);
    const int aa = P(P(xi) + yi), ab = P(P(xi) + yi + 1);
    const int ba = P(P(xi + 1) + yi), bb = P(P(xi + 1) + yi + 1);
    const float x1 = LerpUnclamped(Grad(aa, xf, yf), Grad(ba, xf - 1.f, yf), u);
    const float x2 = LerpUnclamped(Grad(ab, xf, yf - 1.f), Grad(bb, xf - 1.f, yf - 1.f), u);
    // Gradient noise lies in about -1..1 for these gradients; map it to 0..1.
    return Clamp01((LerpUnclamped(x1, x2, v) + 1.f) * 0.5f);
}

}  // namespace Mathf

namespace Math3 {
float Magnitude(const Vector3& v) { return std::sqrt(glm::dot(v, v)); }
Vector3 Normalized(const Vector3& v) {
    float m = Magnitude(v);
    // Vectors too short to have a reliable direction become zero.
    return m > 1e-5f ? v / m : Vector3(0.f);
}
float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
float Angle(const Vector3& a, const Vector3& b) {
    float d = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (d < 1e-15f) return 0.f;
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    return std::acos(Mathf::Clamp(glm::dot(a, b) / d, -1.f, 1.f)) * Mathf::Rad2Deg;
}
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    // The axis only decides the sign: from +X to +Y is +90 about +Z and -90 about -Z.
    float s = glm::dot(axis, glm::cross(from, to));
    return s < 0.f ? -a : a;
}
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float m = Magnitude(d);
    // The zero test matters when maxDelta is negative, where the division below would otherwise be
    // by zero.
    if (m <= maxDelta || m == 0.f) return target;
    return current + d / m * maxDelta;
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& n) {
    float sq = glm::dot(n, n);
    if (sq < 1e-12f) return v;
    // Dividing by the squared length means n need not be a unit vector.
    return v - n * (glm::dot(v, n) / sq);
}
Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float m = Magnitude(v);
    return m > maxLength ? v / m * maxLength : v;
}
}  // namespace Math3

namespace Quat {
Quaternion Identity() { return Quaternion(1.f, 0.f, 0.f, 0.f); }

Quaternion Euler(float x, float y, float z) {
    const Quaternion qx = glm::angleAxis(x * Mathf::Deg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(y * Mathf::Deg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(z * Mathf::Deg2Rad, Vector3(0, 0, 1));
    // Applies Z first, then X, then Y. ToEuler, ToEulerY and ToEulerZ take the matrix apart on
    // this assumption, so the order cannot change here alone.
    return glm::normalize(qy * qx * qz);
}
Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }

namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    // fmod keeps the sign, so -30 becomes 330. The next line turns values a hair under 360 into 0,
    // so that a tiny negative angle does not read as a full turn.
    if (r < 0.f) r += 360.f;
    if (r >= 360.f - 1e-4f) r = 0.f;
    return r;
}
}  // namespace

Vector3 ToEuler(const Quaternion& qIn) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // glm is column-major: m[col][row].
    const float m12 = m[2][1], m10 = m[0][1], m11 = m[1][1], m02 = m[2][0], m22 = m[2][2];
    const float m00 = m[0][0], m20 = m[0][2];
    float x, y, z;
    const float sx = Mathf::Clamp(-m12, -1.f, 1.f);
    // Asin yields -90 to 90, so after wrapping x lies in 0..90 or 270..360. Angles set outside
    // that come back as an equivalent triple, not the same numbers.
    x = std::asin(sx);
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        // Within about a degree of straight up or down, Y and Z turn about the same axis and
        // cannot be told apart; z is set to 0 and y carries the whole turn.
        y = std::atan2(-m20, m00);
        z = 0.f;
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

// Repeats the y part of ToEuler without computing the other angles, as ToEulerZ does for z; the
// formulas and the threshold must stay the same in all three.
float ToEulerY(const Quaternion& qIn) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    const float sx = Mathf::Clamp(-m[2][1], -1.f, 1.f);
    const float y = std::fabs(sx) < 0.9999f ? std::atan2(m[2][0], m[2][2]) : std::atan2(-m[0][2], m[0][0]);
    return Wrap360(y * Mathf::Rad2Deg);
}

float ToEulerZ(const Quaternion& qIn) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    const float sx = Mathf::Clamp(-m[2][1], -1.f, 1.f);
    const float z = std::fabs(sx) < 0.9999f ? std::atan2(m[0][1], m[1][1]) : 0.f;
    return Wrap360(z * Mathf::Rad2Deg);
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Mathf::Deg2Rad, Math3::Normalized(axis));
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    Vector3 f = Math3::Normalized(forwardIn);
    // Without a direction there is nothing to face, so the result is no rotation.
    if (glm::dot(f, f) < 1e-12f) return Identity();
    Vector3 r = glm::cross(upIn, f);
    if (glm::dot(r, r) < 1e-12f) {
        // Forward parallel to up: pick any perpendicular right.
        r = glm::cross(std::fabs(f.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), f);
    }
    r = Math3::Normalized(r);
    // Up is rebuilt from forward and right, so the axes stay perpendicular even if upIn was tilted
    // toward forward.
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping the sign when the dot product is negative makes the
    // blend take the short way.
    Quaternion b = glm::dot(a, bIn) < 0.f ? -bIn : bIn;
    return glm::normalize(
        Quaternion(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value treats q and -q as equal. The dot product is the cosine of half the
    // angle, hence the doubling below and a range of 0 to 180.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = std::min(d, 1.f);
    // Differences below roughly 0.16 degrees count as zero, and RotateTowards then returns its
    // target exactly.
    return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.f) return to;
    // With 90 degrees to go and a limit of 30, the slerp covers a third of the way; the min
    // prevents overshooting.
    return glm::normalize(glm::slerp(from, to, std::min(1.f, maxDegrees / angle)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Math3::Normalized(from), b = Math3::Normalized(to);
    const float d = glm::dot(a, b);
    if (d >= 1.f - 1e-6f) return Identity();
    if (d <= -1.f + 1e-6f) {
        // For opposite vectors both the cross product and 1 + d vanish, so any perpendicular axis
        // has to serve for the half turn. X is tried first, then Y if the vector lies along X.
        Vector3 axis = glm::cross(Vector3(1, 0, 0), a);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vector3(0, 1, 0), a);
        return glm::angleAxis(Mathf::PI, Math3::Normalized(axis));
    }
    const Vector3 c = glm::cross(a, b);
    // Normalising (1 + d, cross) gives the half angle without trigonometry: for perpendicular
    // vectors it is (1, axis), a 90 degree turn. A zero input vector leaves (1, 0, 0, 0), the
    // identity.
    return glm::normalize(Quaternion(1.f + d, c.x, c.y, c.z));
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
}  // namespace Quat

}  // namespace engine
