/*
 * Converts between a transform's local values and world space. Only local position, rotation and
 * scale are written; world values are worked out on every call by recursing through the parents,
 * so a moved parent shows at once in its children, and the cost grows with depth.
 */
#include "engine/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"

namespace orbavel {

Transform* Transform::parent() const {
    GameObject* p = owner->parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? Vector3(p->localToWorldMatrix() * Vector4(localPos, 1.0f)) : localPos;
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRot : localRot;
}

// Multiplies scales per component and ignores the rotations between: under a parent scaled (2, 1,
// 1), a child turned 90° about z still reports (2, 1, 1).
Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScl : localScl;
}

// Needs an invertible parent matrix, so no zero scale among the ancestors.
void Transform::setPosition(const Vector3& world) {
    const Transform* p = parent();
    localPos = p ? Vector3(p->worldToLocalMatrix() * Vector4(world, 1.0f)) : world;
}

void Transform::setRotation(const Quaternion& world) {
    const Transform* p = parent();
    localRot = p ? glm::inverse(p->rotation()) * world : world;
}

Matrix4 Transform::localToWorldMatrix() const {
    // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
    // (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0).
    Matrix4 local = glm::translate(Matrix4(1.0f), localPos) * glm::mat4_cast(localRot) *
                    glm::scale(Matrix4(1.0f), localScl);
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::forward() const { return rotation() * Math::FORWARD; }
Vector3 Transform::right() const { return rotation() * Math::RIGHT; }
Vector3 Transform::up() const { return rotation() * Math::UP; }

Vector3 Transform::transformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::inverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}

Vector3 Transform::transformDirection(const Vector3& local) const { return rotation() * local; }

Vector3 Transform::inverseTransformDirection(const Vector3& world) const {
    return glm::inverse(rotation()) * world;
}

// A Self offset is rotated but not scaled, so its length stays in world units.
void Transform::translate(const Vector3& offset, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

void Transform::rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion turn = Math::euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left.
        localRot = localRot * turn;
    } else {
        const Quaternion world = rotation();
        setRotation(turn * world);
    }
}

void Transform::rotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion turn = Math::angleAxis(degrees, axis);
    setPosition(point + turn * (position() - point));
    setRotation(turn * rotation());
}

void Transform::lookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 direction = worldTarget - position();
    // A target at our own position gives no direction, so the rotation is kept.
    if (glm::length(direction) == 0.0f) return;
    setRotation(Math::lookRotation(direction, worldUp));
}

}  // namespace orbavel
