#include "screens/MenuBackdrop.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "profile/UserDataUtils.h"

namespace orbavel::screens {

namespace {
// The sky is the skybox the player applied, so applying one on the skins list shows it at once.
class AppliedSkyBackdrop : public Component {
public:
    void update() override {
        const auto applied = UserDataUtils::getEquippedSkin();
        RenderSettings::skybox = applied && !applied->empty() ? *applied : "skybox_default";
    }
};
}  // namespace

void addMenuBackdrop() {
    GameObject& camera = GameObject::create("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>().farClipPlane = 1.0e6f;
    camera.addComponent<AppliedSkyBackdrop>().update();
}

}  // namespace orbavel::screens
