#pragma once
// Engine math on glm: vectors, rotations and the game's angle conventions.
// World space is left-handed: +x right, +y up, +z forward (a camera looks along its +z).
// Euler angles are degrees applied z, then x, then y (roll, pitch, yaw), read back in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace orbavel {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // constructor order is (w, x, y, z)
using Matrix4 = glm::mat4;
using Color = glm::vec4;       // r, g, b, a in [0, 1]

// A half line; `direction` need not be normalised.
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
};

namespace Math {

inline constexpr float VECTOR_EPSILON = 1e-5f;  // vectors closer than this compare equal

inline const Quaternion IDENTITY{1.0f, 0.0f, 0.0f, 0.0f};
inline const Vector3 FORWARD{0.0f, 0.0f, 1.0f};
inline const Vector3 UP{0.0f, 1.0f, 0.0f};
inline const Vector3 RIGHT{1.0f, 0.0f, 0.0f};

bool vectorEquals(const Vector3& a, const Vector3& b);  // distance below VECTOR_EPSILON
float clamp01(float value);
Quaternion euler(const Vector3& degrees);
Vector3 eulerAngles(const Quaternion& rotation);
Quaternion angleAxis(float degrees, const Vector3& axis);
// The rotation whose +z points along `forward` and whose +y lies in the plane of forward and `up`;
// identity for a zero forward. A forward parallel to up turns about x only.
Quaternion lookRotation(const Vector3& forward, const Vector3& up = UP);
// Spherical interpolation by t clamped to [0, 1], along the shorter arc.
Quaternion slerp(const Quaternion& from, const Quaternion& to, float t);

}  // namespace Math
}  // namespace orbavel
