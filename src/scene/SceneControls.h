#pragma once
// ControlLink: one control of the scene's interface as game code drives it. The screen layout
// fills the operations its control has (a toggle's, a slider's); callers skip an empty one, so a
// missing control or a missing ability is simply not driven.
#include <functional>

namespace orbavel {

struct ControlLink {
    std::function<void(bool)> setInteractable;
    std::function<void(bool)> setIsOn;                 // toggles: as a user switch, handlers run
    std::function<void(float)> setValueWithoutNotify;  // sliders: handlers do not run

    void interactable(bool usable) const { if (setInteractable) setInteractable(usable); }
    void switchTo(bool on) const { if (setIsOn) setIsOn(on); }
    void showValue(float value) const { if (setValueWithoutNotify) setValueWithoutNotify(value); }
};

}  // namespace orbavel
