#pragma once
// PlanetsModelMB: the model's scene object (the camera rig). Its start is the simulation scene's
// start, its update runs the per-frame driver, and its end drops the merges still pending and
// takes the bodies going with the scene off the list.
#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {

class PlanetsModelMB : public Component {
public:
    // Scene references, set by the screen layout before the first frame.
    std::function<GameObject*()> planetTemplate;          // none: the default body template
    Transform* cameraTransform = nullptr;                 // the camera under the rig
    std::function<void(std::string_view)> usedPlanetsText;  // shows the count of placed bodies

    void start() override;
    void update() override { PlanetsModel::runFrame(); }
    void onDestroy() override;
};

}  // namespace orbavel
