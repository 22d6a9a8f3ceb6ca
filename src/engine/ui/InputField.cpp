/*
 * Edits a UTF-8 string while the field has focus. Changes to the content go through set(), which
 * trims to the limit, updates the shown text and placeholder, and then notifies. activate() and
 * deactivate() keep `focused` in step with UiPointer, and submit() ends the edit first, so
 * onEndEdit runs before onSubmit.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/UiPointer.h"

namespace orbavel {

namespace {
// UTF-8 bytes after the first of a character have the form 10xxxxxx; counting the other bytes
// counts code points.
bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

std::size_t codePoints(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char byte : text) count += continuation(byte) ? 0 : 1;
    return count;
}

// The first `limit` code points of `text`.
std::string_view firstCodePoints(std::string_view text, std::size_t limit) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Cuts where the code point past the limit begins, so none is split: "é!" with limit 1
        // stops at the third byte and keeps the first two.
        if (!continuation(static_cast<unsigned char>(text[i])) && seen++ == limit) return text.substr(0, i);
    }
    return text;
}
}  // namespace

void InputField::set(std::string value, bool notify) {
    if (characterLimit > 0) value = std::string(firstCodePoints(value, static_cast<std::size_t>(characterLimit)));
    // Compared after trimming, so text typed past the limit raises no event, and a listener
    // writing the same value back does not loop.
    if (value == content) return;
    content = std::move(value);
    refresh();
    if (notify) onValueChanged.invoke(content);
}

void InputField::refresh() {
    if (Text* shown = textComponent.get()) shown->text = content;
    if (Graphic* hint = placeholder.get()) hint->setEnabled(content.empty());
}

void InputField::activate() {
    if (!isInteractable() || focused) return;
    focused = true;
    UiPointer::focus(this);
}

void InputField::deactivate() {
    if (!focused) return;
    // Cleared before the calls below, so a nested deactivate() returns at once and onEndEdit is
    // not repeated.
    focused = false;
    UiPointer::focus(nullptr);
    onEndEdit.invoke(content);
}

void InputField::submit() {
    if (!focused) return;
    deactivate();
    onSubmit.invoke(content);
}

void InputField::typeText(std::string_view utf8) {
    if (!focused || !isInteractable()) return;
    std::string accepted;
    for (unsigned char byte : utf8) {
        // Drops control characters, line breaks and tabs included; bytes of multi-byte characters
        // are 0x80 or higher and pass.
        if (byte >= 0x20 && byte != 0x7F) accepted.push_back(static_cast<char>(byte));
    }
    if (characterLimit > 0) {
        // The min stops the unsigned subtraction from wrapping: 7 code points under a limit of 5
        // leave room 0.
        const std::size_t room = static_cast<std::size_t>(characterLimit) - std::min(codePoints(content),
                                                                                     static_cast<std::size_t>(characterLimit));
        accepted = std::string(firstCodePoints(accepted, room));
    }
    if (!accepted.empty()) setText(content + accepted);
}

void InputField::backspace() {
    if (!focused || !isInteractable() || content.empty()) return;
    std::string shorter = content;
    while (!shorter.empty() && continuation(static_cast<unsigned char>(shorter.back()))) shorter.pop_back();
    // With the continuation bytes gone, this removes the leading byte, so one press deletes a
    // whole code point.
    if (!shorter.empty()) shorter.pop_back();
    setText(std::move(shorter));
}

void InputField::onPointerClick(const PointerEvent&) { activate(); }

}  // namespace orbavel
