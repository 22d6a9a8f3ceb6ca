#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "profile/SaveGameDataOnPause.h"
#include "scene/CameraTouchManager.h"
#include "screens/GameSceneParts.h"
#include "simulation/PlanetsModelMB.h"
#include "systemfiles/SceneStart.h"
#include "systemfiles/SystemAutosave.h"

namespace orbavel::screens {

CameraTouchManager& buildSimulationCamera() {
    RenderSettings::ambientLight = {0.07f, 0.07f, 0.1f, 1.0f};
    // The model's start rebuilds the system; the system-file layer provides that start.
    SceneStart::install();
    GameObject& rig = GameObject::create("Main Camera");
    rig.setTag("MainCamera");
    Camera& view = rig.addComponent<Camera>();
    view.fieldOfView = 60.0f;
    view.nearClipPlane = 5.0f;
    view.farClipPlane = 1.0e6f;
    // The camera is its own rig: snapshots and the scene start place this object.
    PlanetsModelMB& model = rig.addComponent<PlanetsModelMB>();
    model.cameraTransform = &rig.transform();
    // Pause notifications reach components in the order they were added: the snapshot goes into
    // the profile before the profile's file is written.
    rig.addComponent<SystemAutosave>();
    rig.addComponent<SaveGameDataOnPause>();
    return rig.addComponent<CameraTouchManager>();
}

}  // namespace orbavel::screens
