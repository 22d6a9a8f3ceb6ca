#include "screens/ToastField.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ResponsiveLayout.h"
#include "engine/ui/StayClearOfControls.h"
#include "scene/ToastMessagesManager.h"
#include "screens/UiKit.h"

namespace orbavel::screens {

namespace {
constexpr float TOAST_Y = 92.0f;  // low in the middle; moved up or down where controls are there
constexpr float TOAST_WIDTH = 760.0f;
constexpr float TOAST_HEIGHT = 70.0f;  // two lines of text
// A toast's pop-in leaves it up to 1.07 times its size while it is read (it settles to within
// 0.01 in squared distance of its size), which the field's width allows for.
constexpr float SETTLED_SCALE = 1.08f;
}  // namespace

void buildToastField(GameObject& canvas) {
    Text& text = ui::label(canvas, "ToastText", ui::at(0.5f, 0.0f, 0.0f, TOAST_Y, TOAST_WIDTH, TOAST_HEIGHT), "", 24);
    CanvasGroup& group = text.gameObject().addComponent<CanvasGroup>();
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    text.gameObject().addComponent<ToastMessagesManager>();
    text.gameObject().addComponent<StayClearOfControls>();
    // A narrow window gets a narrower field, so a message is never cut at the edges.
    ResponsiveLayout& layout = canvas.addComponent<ResponsiveLayout>();
    layout.arrange = [toast = Handle<GameObject>(text.gameObject())](Vector2 size) {
        if (GameObject* t = toast.get()) {
            ui::place(*t, ui::at(0.5f, 0.0f, 0.0f, TOAST_Y, std::min(TOAST_WIDTH, (size.x - 32.0f) / SETTLED_SCALE), TOAST_HEIGHT));
        }
    };
    layout.arrangeNow();
}

}  // namespace orbavel::screens
