#include "engine/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace orbavel {

namespace {
float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
}  // namespace

bool Math::vectorEquals(const Vector3& a, const Vector3& b) { return glm::length(a - b) < VECTOR_EPSILON; }

float Math::clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

Quaternion Math::euler(const Vector3& degrees) {
    const Quaternion x = glm::angleAxis(glm::radians(degrees.x), RIGHT);
    const Quaternion y = glm::angleAxis(glm::radians(degrees.y), UP);
    const Quaternion z = glm::angleAxis(glm::radians(degrees.z), FORWARD);
    return y * x * z;
}

Vector3 Math::eulerAngles(const Quaternion& rotation) {
    // For R = Ry·Rx·Rz: m[row 1][col 2] = −sin x, yaw from row 0/2 of column 2, roll from row 1.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));  // m[col][row]
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.9999999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis, so roll is 0.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

Quaternion Math::angleAxis(float degrees, const Vector3& axis) {
    const float length = glm::length(axis);
    if (length == 0.0f) return IDENTITY;
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

Quaternion Math::lookRotation(const Vector3& forward, const Vector3& up) {
    const float length = glm::length(forward);
    if (length == 0.0f) return IDENTITY;
    const Vector3 z = forward / length;
    Vector3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Up and forward are parallel: any right axis perpendicular to forward will do.
        x = glm::cross(std::abs(z.x) < 0.9f ? RIGHT : UP, z);
    }
    x = glm::normalize(x);
    const Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion Math::slerp(const Quaternion& from, const Quaternion& to, float t) {
    Quaternion target = to;
    if (glm::dot(from, to) < 0.0f) target = -to;
    return glm::normalize(glm::slerp(from, target, clamp01(t)));
}

}  // namespace orbavel
