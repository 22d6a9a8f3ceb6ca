#pragma once
// Hover help: a short text a control explains itself with, shown by the mouse pointer resting on
// it (a desktop has a pointer without a finger down; a phone never shows these). HoverHelp sits on
// the control; the HoverHelpPresenter on a screen's canvas shows the text of the control under the
// resting pointer in a small box beside it, kept inside the window, on top of everything.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace orbavel {

class HoverHelp : public Component {
public:
    std::string text;
};

class HoverHelpPresenter : public Component {
public:
    static constexpr float REST_SECONDS = 0.5f;  // the pointer rests this long before help shows
    Color panelColor{0.0f, 0.0f, 0.0f, 0.9f};
    Color textColor{1.0f};
    int fontSize = 16;  // layout units

    void update() override;
    // The help box, made on first use: "/<canvas>/HoverHelpBox" with its "Text".
    GameObject* box() const { return shown.get(); }

private:
    void show(const std::string& text, Vector2 pointer);
    Handle<HoverHelp> resting;
    float restingSince = 0.0f;
    Handle<GameObject> shown;
};

}  // namespace orbavel
