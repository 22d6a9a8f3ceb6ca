/*
 * Resolves screen paths to components through one shared template, with null for a missing object
 * or component, and adjusts what list items show.
 */
#include "common/ScreenElements.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace orbavel::Utils {

namespace {
template <class T> T* findElement(std::string_view path) {
    GameObject* object = GameObject::find(path);
    return object ? object->getComponent<T>() : nullptr;
}
}  // namespace

Text* findText(std::string_view path) { return findElement<Text>(path); }
Button* findButton(std::string_view path) { return findElement<Button>(path); }
Image* findImage(std::string_view path) { return findElement<Image>(path); }

void showOrHideImage(Image* image, bool show) {
    if (image) image->color.a = show ? 1.0f : 0.0f;
}

std::string shortenedForDisplay(std::string_view text, std::size_t maxCharacters) {
    // UTF-8 continuation bytes have the form 10xxxxxx; any other byte begins a character.
    const auto startsCharacter = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!startsCharacter(text[i])) continue;
        // Reached only where a character beyond the limit begins, so a text of exactly
        // maxCharacters comes back unchanged.
        if (characters == maxCharacters) {
            // Three dots, not the ellipsis character: the game's font atlas holds Latin-1 only.
            std::size_t cut = i;
            // Steps back from i over continuation bytes to the start of the previous character, so
            // that one is dropped whole, never split.
            do --cut; while (cut > 0 && !startsCharacter(text[cut]));
            return std::string(text.substr(0, cut)) + "...";
        }
        ++characters;
    }
    return std::string(text);
}

}  // namespace orbavel::Utils
