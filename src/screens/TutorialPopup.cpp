/*
 * Builds the tutorial dialog as a frame holding a page label, a masked pager and three buttons,
 * and connects them to the two controllers that run it. The scroll controller gets the label and
 * the previous and next buttons, while closing is handled here by deactivating the popup, which
 * stays in place for reuse.
 */
#include "screens/TutorialPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/CloseOnBack.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "scene/TutorialDisplayController.h"
#include "scene/TutorialScrollController.h"
#include "screens/DimmedWhenDisabled.h"
#include "screens/UiKit.h"
#include "shell/DialogParts.h"

namespace orbavel::screens {

using ui::at;

namespace {
constexpr Vector2 FRAME_SIZE{940.0f, 660.0f};
// In the 940 × 660 frame this leaves 38 units at each side. With the pager 76 below the top, 98
// remain under it, enough for the buttons, which reach 86 up from the bottom.
constexpr Vector2 PAGE_SIZE{864.0f, 486.0f};  // the pictures' 16:9
}  // namespace

GameObject& buildTutorialPopup(GameObject& canvas) {
    GameObject& popup = DialogParts::root("TutorialPopup", &canvas, true);
    GameObject& frame = DialogParts::frame(popup, "Frame", {0.5f, 0.5f}, {0.0f, 0.0f}, FRAME_SIZE);
    Text& label = ui::label(frame, "PageNumberText", at(0.5f, 1.0f, 0.0f, -18.0f, 600.0f, 44.0f), "", 30);

    // Drawn fully transparent; it is there to carry the mask and the scrolling, not to be seen.
    Image& pager = ui::panel(frame, "Pager", at(0.5f, 1.0f, 0.0f, -76.0f, PAGE_SIZE.x, PAGE_SIZE.y), Color(0.0f));
    GameObject& pages = pager.gameObject();
    pages.addComponent<RectMask>();
    GameObject& content = ui::element(pages, "Content", at(0.5f, 0.5f, 0.0f, 0.0f, PAGE_SIZE.x, PAGE_SIZE.y));
    ScrollRect& scroll = pages.addComponent<ScrollRect>();
    scroll.content = RectTransform::of(&content);
    scroll.vertical = false;
    scroll.inertia = false;  // the pager glides to a page itself
    TutorialScrollController& controller = pages.addComponent<TutorialScrollController>();
    controller.pageNumberLabel = &label;
    Button& previous = ui::button(frame, "PreviousButton", at(0.0f, 0.0f, 40.0f, 26.0f, 200.0f, 60.0f), "Previous", 24);
    Button& next = ui::button(frame, "NextButton", at(1.0f, 0.0f, -40.0f, 26.0f, 200.0f, 60.0f), "Next", 24);
    previous.gameObject().addComponent<DimmedWhenDisabled>();
    next.gameObject().addComponent<DimmedWhenDisabled>();
    controller.previousButton = &previous;
    controller.nextButton = &next;
    Button& close = ui::button(frame, "CloseButton", at(0.5f, 0.0f, 0.0f, 26.0f, 200.0f, 60.0f), "Close", 24);
    // Holds a handle, not a reference, and checks it on each press in case the popup no longer
    // exists.
    close.onClick.addListener([self = Handle<GameObject>(popup)] {
        if (GameObject* shown = self.get()) shown->setActive(false);
    });
    // The back key closes it as Close does, so "How to play" can show it again.
    popup.getComponent<CloseOnBack>()->close = [button = Handle<Button>(close)] {
        if (Button* b = button.get()) b->onClick.invoke();
    };

    // Sits on the canvas and not on the popup, so hiding the popup does not deactivate the
    // controller too.
    canvas.addComponent<TutorialDisplayController>().tutorialPopups = &popup;
    return popup;
}

}  // namespace orbavel::screens
