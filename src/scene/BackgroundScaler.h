#pragma once
// BackgroundScaler: when its screen starts, scales a background picture in the scene so that it
// exactly fills the main camera's view at the picture's depth.
#include "engine/Component.h"
#include "engine/Math.h"

namespace orbavel {

class BackgroundScaler : public Component {
public:
    Vector2 pictureSize{1.0f};  // world units at scale 1; set by the screen layout

    void start() override;
};

}  // namespace orbavel
