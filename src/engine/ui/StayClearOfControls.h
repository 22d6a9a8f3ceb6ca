#pragma once
// StayClearOfControls: keeps a message that floats over the screen (a toast, a banner) off the
// controls. Each frame the element starts from the place its builder gave it and moves up, down or
// sideways to the nearest place where it covers no shown control and stays inside the window;
// where there is no such place it stays at its own. Re-placing the element (a layout for a new
// window size) gives it a new own place.
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace orbavel {

class StayClearOfControls : public Component {
public:
    // Also keeps clear of the shown messages that do not give way (a banner gives way to a toast).
    bool givesWay = false;

    void lateUpdate() override { keepClear(); }
    void keepClear();

private:
    std::optional<Vector2> home;    // anchored position from the builder or layout
    std::optional<Vector2> placed;  // anchored position this component set last
};

}  // namespace orbavel
