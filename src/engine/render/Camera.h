#pragma once
// Camera: a perspective view from its object, looking along the object's +z with +y up.
// Camera::main() is the camera the front end draws the scene through.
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

    void awake() override;
    void onDestroy() override;
};

}  // namespace orbavel
