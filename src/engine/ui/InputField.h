#pragma once
// InputField: one line of text the player types. A tap focuses it; the front end's typed text
// and keys arrive through UiPointer::typeText / pressKey. onValueChanged runs on each change,
// onEndEdit when editing ends (Return, Escape, or the selection moving elsewhere), onSubmit only
// when it ends with Return: the player asks for the field's action. characterLimit counts
// characters (UTF-8 code points); 0 means no limit. Control characters are not taken.
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace orbavel {

class InputField : public Selectable, public PointerClickHandler {
public:
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;
    UiEvent<std::string> onSubmit;
    Handle<Text> textComponent;  // shows the text
    Handle<Graphic> placeholder; // shown while the text is empty
    int characterLimit = 0;

    const std::string& text() const { return content; }
    void setText(std::string value) { set(std::move(value), true); }
    void setTextWithoutNotify(std::string value) { set(std::move(value), false); }
    bool isFocused() const { return focused; }
    void activate();
    void deactivate();  // ends the edit when focused

    void typeText(std::string_view utf8);
    void backspace();
    void submit();  // Return: ends the edit, then onSubmit

    void onPointerClick(const PointerEvent&) override;
    void onDeselect() override { deactivate(); }
    void start() override { refresh(); }

private:
    void set(std::string value, bool notify);
    void refresh();
    std::string content;
    bool focused = false;
};

}  // namespace orbavel
