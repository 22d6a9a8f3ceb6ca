#include "screens/SplashScreen.h"

#include <exception>

#include "common/Utils.h"
#include "engine/GameObject.h"
#include "screens/Profile.h"
#include "common/CoreConstants.h"
#include "engine/Screens.h"
#include "shell/Navigation.h"

namespace orbavel::screens {

namespace {
class SplashToMain : public Component {
public:
    void update() override {
        if (done) return;
        done = true;
        ensureProfile();
        try {
            Navigation::navigateToMain();
        } catch (const std::exception& e) {
            Utils::logError(e);  // no writable profile: go on without saving it
            Screens::load(CoreConstants::SCENE_MAIN_MENU);
        }
    }

private:
    bool done = false;
};
}  // namespace

void buildSplashScreen() { GameObject::create("Splash").addComponent<SplashToMain>(); }

}  // namespace orbavel::screens
