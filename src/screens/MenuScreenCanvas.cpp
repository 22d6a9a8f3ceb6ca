/*
 * Assembles the shared start of a menu screen and returns its canvas and navigation for the caller
 * to build on.
 */
#include "screens/MenuScreenCanvas.h"

#include "screens/MenuBackdrop.h"
#include "screens/Profile.h"
#include "screens/ScreenAudio.h"
#include "screens/UiKit.h"
#include "shell/BackButtonToMain.h"

namespace orbavel::screens {

MenuScreenCanvas buildMenuScreenCanvas() {
    // Comes first, because addMenuBackdrop() reads the equipped skin straight away.
    ensureProfile();
    addMenuBackdrop();
    GameObject& canvas = ui::canvas("Canvas", 0);
    NavigationMB& navigation = canvas.addComponent<NavigationMB>();
    canvas.addComponent<BackButtonToMain>();
    addScreenAudio(canvas, ScreenMusic::Menus);
    return {canvas, navigation};
}

}  // namespace orbavel::screens
