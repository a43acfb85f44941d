#pragma once
// Vectors, quaternions and the small math helpers the game relies on.
// World: Y up, +Z forward, +X right. Angles at every API are degrees.
// Euler angles are applied Z, then X, then Y (rotation = Ry * Rx * Rz).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

namespace Vec3 {
inline constexpr Vector3 zero{0.f, 0.f, 0.f};
inline constexpr Vector3 one{1.f, 1.f, 1.f};
inline constexpr Vector3 up{0.f, 1.f, 0.f};
inline constexpr Vector3 down{0.f, -1.f, 0.f};
inline constexpr Vector3 forward{0.f, 0.f, 1.f};
inline constexpr Vector3 back{0.f, 0.f, -1.f};
inline constexpr Vector3 right{1.f, 0.f, 0.f};
inline constexpr Vector3 left{-1.f, 0.f, 0.f};
}  // namespace Vec3

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped to 0..1
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);   // clamped to 0..1; 0 when a == b
float DeltaAngle(float current, float target);  // shortest signed difference, -180..180
float LerpAngle(float a, float b, float t);     // angle-aware lerp, t clamped
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
float Sign(float v);  // 1 for v >= 0, else -1
bool Approximately(float a, float b);
float SmoothStep(float from, float to, float t);
// Rounds to the nearest integer, halves to the even neighbour.
float Round(float v);
int RoundToInt(float v);
// Two-dimensional Perlin noise, values in 0..1.
float PerlinNoise(float x, float y);
}  // namespace Mathf

namespace Math3 {
float Magnitude(const Vector3& v);
Vector3 Normalized(const Vector3& v);  // zero vector stays zero
float Distance(const Vector3& a, const Vector3& b);
float Angle(const Vector3& a, const Vector3& b);  // unsigned, degrees
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
// Whether two axis-aligned boxes (min and max corners) overlap, touching included.
inline bool BoundsOverlap(const Vector3& aLo, const Vector3& aHi, const Vector3& bLo, const Vector3& bHi) {
    return aLo.x <= bHi.x && aHi.x >= bLo.x && aLo.y <= bHi.y && aHi.y >= bLo.y && aLo.z <= bHi.z && aHi.z >= bLo.z;
}
}  // namespace Math3

namespace Quat {
Quaternion Identity();
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& euler);
// Euler angles of the rotation, each read back in [0, 360).
Vector3 ToEuler(const Quaternion& q);
// ToEuler(q).y and ToEuler(q).z alone, for the callers that need one angle.
float ToEulerY(const Quaternion& q);
float ToEulerZ(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);   // normalised, t clamped
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Inverse(const Quaternion& q);
}  // namespace Quat

}  // namespace engine
