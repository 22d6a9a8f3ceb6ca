#pragma once
// A button that cannot be used ("Applied", "Installed", the tutorial's first "Previous") shows as
// a quiet outline of itself; put on the button's object.
#include "engine/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "screens/UiKit.h"

namespace orbavel::screens {

class DimmedWhenDisabled : public Component {
public:
    void lateUpdate() override {
        const Button* button = getComponent<Button>();
        Image* back = getComponent<Image>();
        if (button && back) back->color = button->interactable ? ui::BUTTON : Color{0.12f, 0.17f, 0.28f, 0.35f};
    }
};

}  // namespace orbavel::screens
