// The timeline bar above the animation speed in the bottom-right corner: scrub back through the
// system's past (which pauses it), see how far back the view is, and undo the last action.
#include "scene/CameraTouchManager.h"
#include "scene/SystemTimeline.h"
#include "screens/GameSceneParts.h"
#include "screens/UiKit.h"

namespace orbavel::screens {

using ui::at;

void buildTimelineBar(GameSceneRefs& refs) {
    SystemTimeline& timeline = refs.controller->gameObject().addComponent<SystemTimeline>();
    GameObject& menu = *refs.menu;
    Button& undo = ui::button(menu, "UndoButton", at(1.0f, 0.0f, -24.0f, 86.0f, 90.0f, 40.0f), "Undo", 16);
    undo.onClick.addListener(timeline, [&timeline] { timeline.undo(); });
    Slider& bar = ui::slider(menu, "TimelineSlider", at(1.0f, 0.0f, -138.0f, 94.0f, 226.0f, 24.0f), "Timeline",
                             [live = Handle<SystemTimeline>(timeline)](float) {
                                 return live ? live->statusText() : std::string();
                             });
    bar.setValueWithoutNotify(1.0f);
    bar.onValueChanged.addListener(timeline, [&timeline](float share) { timeline.scrubTo(share); });
    timeline.bar = &bar;
    timeline.undoButton = &undo;
    timeline.pauseToggle = refs.pauseToggle;
}

}  // namespace orbavel::screens
