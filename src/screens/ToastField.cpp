#include "screens/ToastField.h"

#include "engine/ui/CanvasGroup.h"
#include "scene/ToastMessagesManager.h"
#include "screens/UiKit.h"

namespace orbavel::screens {

void buildToastField(GameObject& canvas) {
    Text& text = ui::label(canvas, "ToastText", ui::at(0.5f, 0.0f, 0.0f, 90.0f, 900.0f, 80.0f), "", 26);
    CanvasGroup& group = text.gameObject().addComponent<CanvasGroup>();
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    text.gameObject().addComponent<ToastMessagesManager>();
}

}  // namespace orbavel::screens
