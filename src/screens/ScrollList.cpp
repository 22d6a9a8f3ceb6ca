#include "screens/ScrollList.h"

#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "screens/UiKit.h"

namespace orbavel::screens {

GameObject& buildScrollList(GameObject& frame) {
    GameObject& visible = ui::stretched(frame, "VisibleRect");
    visible.addComponent<RectMask>();
    visible.addComponent<Image>().color = Color(0.0f);  // takes the drags between the items
    GameObject& scrollable = ui::stretched(visible, "Scrollable");
    RectTransform& content = *RectTransform::of(&scrollable);
    content.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // Pivot at the top: a list shorter than the view stays at the view's top.
    content.setPivot({0.5f, 1.0f});
    ScrollRect& scroll = visible.addComponent<ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = false;
    return scrollable;
}

}  // namespace orbavel::screens
