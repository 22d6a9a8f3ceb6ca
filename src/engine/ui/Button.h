#pragma once
// Button: onClick runs when a finger goes down and up on the button without dragging.
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace orbavel {

class Button : public Selectable, public PointerClickHandler {
public:
    UiEvent<> onClick;
    void onPointerClick(const PointerEvent&) override {
        if (isInteractable()) onClick.invoke();
    }
};

}  // namespace orbavel
