/*
 * Hands the scene's references to the static PlanetsModel when the rig starts, and takes them back
 * when it is destroyed.
 */
#include "simulation/PlanetsModelMB.h"

namespace orbavel {

void PlanetsModelMB::start() {
    PlanetsModel::updateAnimationSpeed();
    PlanetsModel::planetTemplate = planetTemplate;
    PlanetsModel::cameraRig = &gameObject();
    PlanetsModel::cameraTransform = cameraTransform;
    PlanetsModel::usedPlanetsText = usedPlanetsText;
    // Runs after the references are set, so the handler can use them, and before the text is
    // refreshed.
    if (PlanetsModel::sceneStartHandler) PlanetsModel::sceneStartHandler();
    PlanetsModel::updateUsedPlanetsText();
}

void PlanetsModelMB::onDestroy() {
    PlanetsModel::endScene();
    // A newer rig may have registered itself already; its references must survive this one's end.
    if (PlanetsModel::cameraRig == &gameObject()) {
        PlanetsModel::cameraRig = nullptr;
        PlanetsModel::cameraTransform = nullptr;
        PlanetsModel::usedPlanetsText = nullptr;
        PlanetsModel::planetTemplate = nullptr;
    }
}

}  // namespace orbavel
