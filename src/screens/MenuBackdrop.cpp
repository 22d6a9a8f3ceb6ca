#include "screens/MenuBackdrop.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace orbavel::screens {

void addMenuBackdrop() {
    RenderSettings::skybox = "skybox_default";
    GameObject& camera = GameObject::create("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>().farClipPlane = 1.0e6f;
}

}  // namespace orbavel::screens
