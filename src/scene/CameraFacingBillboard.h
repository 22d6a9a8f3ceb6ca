#pragma once
// CameraFacingBillboard: keeps a flat picture in the scene turned towards the main camera after
// everything else has moved this frame.
#include "engine/Component.h"

namespace orbavel {

class CameraFacingBillboard : public Component {
public:
    void lateUpdate() override;
};

}  // namespace orbavel
