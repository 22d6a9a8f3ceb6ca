// The timeline bar in the bottom-right corner: scrub back through the system's past (which
// pauses it), see how far back the view is, and undo the last action.
#include "scene/CameraTouchManager.h"
#include "scene/SystemTimeline.h"
#include "screens/GameSceneParts.h"
#include "screens/UiKit.h"

namespace orbavel::screens {

using ui::at;

void buildTimelineBar(GameSceneRefs& refs) {
    SystemTimeline& timeline = refs.controller->gameObject().addComponent<SystemTimeline>();
    GameObject& menu = *refs.menu;
    Button& undo = ui::button(menu, "UndoButton", at(1.0f, 0.0f, -16.0f, 16.0f, 90.0f, 44.0f), "undo", 16);
    undo.onClick.addListener(timeline, [&timeline] { timeline.undo(); });
    Slider& bar = ui::slider(menu, "TimelineSlider", at(1.0f, 0.0f, -122.0f, 26.0f, 300.0f, 24.0f), "timeline");
    bar.setValueWithoutNotify(1.0f);
    bar.onValueChanged.addListener(timeline, [&timeline](float share) { timeline.scrubTo(share); });
    Text& status = ui::label(menu, "TimelineStatus", at(1.0f, 0.0f, -122.0f, 46.0f, 300.0f, 20.0f), "live", 15,
                             TextAnchor::LowerRight);
    timeline.bar = &bar;
    timeline.undoButton = &undo;
    timeline.status = &status;
    timeline.pauseToggle = refs.pauseToggle;
}

}  // namespace orbavel::screens
