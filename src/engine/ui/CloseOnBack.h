#pragma once
// CloseOnBack: marks a dialog or panel that the back key (Escape on the desktop) closes. While one
// is shown, the back key closes the topmost of them and goes no further, so a screen is left only
// once nothing is open on it. `close` does the closing (the dialog's own close control, so its
// usual follow-ups run); without one the object is deactivated.
#include <functional>

#include "engine/Component.h"

namespace orbavel {

class CloseOnBack : public Component {
public:
    std::function<void()> close;

    // The input stage calls it when the back key went down: closes the topmost shown one and
    // takes the key. False when none is shown.
    static bool closeTopmost();
};

}  // namespace orbavel
