#pragma once
// Camera: a perspective view from its object, looking along the object's +z with +y up.
// Camera::main() is the camera the front end draws the scene through.
// Screen points are pixels of the Display, origin bottom-left, y up; a screen point's z is the
// distance in front of the camera along its forward axis, in world units.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace orbavel {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;     // world units
    float farClipPlane = 1000.0f;

    // The first live, enabled camera in creation order; null when the scene has none.
    static Camera* main();
    // World to view space. View space is GL's: right-handed, looking along -z, so z is mirrored.
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix(float aspect) const;
    float aspect() const;  // of the Display

    Vector3 worldToScreenPoint(const Vector3& world) const;
    Vector3 screenToWorldPoint(const Vector3& screen) const;
    // From the camera's position through the screen point.
    Ray screenPointToRay(const Vector2& screen) const;
    // Whether a sphere lies at least partly inside the view frustum.
    bool seesSphere(const Vector3& center, float radius) const;
    // "Is this object's sphere (radius 0.5 × its largest world scale) seen by any live camera".
    static bool isSeenByAnyCamera(const GameObject& object);
    static std::vector<Camera*> allCameras();  // live and enabled, in creation order

    void awake() override;
    void onDestroy() override;
};

}  // namespace orbavel
