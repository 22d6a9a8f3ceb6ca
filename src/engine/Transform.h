#pragma once
// Transform: where a game object sits. Local position, rotation and scale relative to the parent;
// world values are computed through the parent chain on every call (no cache to go stale).
// The hierarchy itself (parent, ordered children) is kept by GameObject.
#include "engine/Math.h"

namespace orbavel {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}
    GameObject& gameObject() const { return *owner; }
    Transform* parent() const;

    const Vector3& localPosition() const { return localPos; }
    const Quaternion& localRotation() const { return localRot; }
    const Vector3& localScale() const { return localScl; }
    void setLocalPosition(const Vector3& value) { localPos = value; }
    void setLocalRotation(const Quaternion& value) { localRot = value; }
    void setLocalScale(const Vector3& value) { localScl = value; }
    Vector3 localEulerAngles() const { return Math::eulerAngles(localRot); }
    void setLocalEulerAngles(const Vector3& degrees) { localRot = Math::euler(degrees); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;  // world scale, exact without rotated non-uniform parents
    void setPosition(const Vector3& world);
    void setRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return Math::eulerAngles(rotation()); }
    void setEulerAngles(const Vector3& degrees) { setRotation(Math::euler(degrees)); }

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    Vector3 transformPoint(const Vector3& local) const;
    Vector3 inverseTransformPoint(const Vector3& world) const;
    Vector3 transformDirection(const Vector3& local) const;  // rotation only
    Vector3 inverseTransformDirection(const Vector3& world) const;

    void translate(const Vector3& offset, Space space = Space::Self);
    void rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void rotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void lookAt(const Vector3& worldTarget, const Vector3& worldUp = Math::UP);

private:
    GameObject* owner;  // the object this transform is part of; lives exactly as long
    Vector3 localPos{0.0f};
    Quaternion localRot = Math::IDENTITY;
    Vector3 localScl{1.0f};
};

}  // namespace orbavel
