#pragma once
// Plain float records that stand for engine vectors inside saved records: copies, never normalised.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace orbavel {

struct SerializableVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    SerializableVector3() = default;
    SerializableVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    explicit SerializableVector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
    glm::vec3 toVector3() const { return {x, y, z}; }
    bool operator==(const SerializableVector3&) const = default;
};

struct SerializableQuaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    SerializableQuaternion() = default;
    SerializableQuaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    explicit SerializableQuaternion(const glm::quat& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
    // glm's constructor order is (w, x, y, z).
    glm::quat toQuaternion() const { return glm::quat(w, x, y, z); }
    bool operator==(const SerializableQuaternion&) const = default;
};

}  // namespace orbavel
