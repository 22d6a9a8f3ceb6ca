#pragma once
// Finding the shown elements of a screen by absolute path, as the list screens fill their items:
// "/Canvas/Frame/VisibleRect/Scrollable/" + item name + "/NameText". Absent when no active object
// has that path or it lacks the element, so a caller skips that step without a message.
#include <cstddef>
#include <string>
#include <string_view>

namespace orbavel {
class Button;
class Image;
class Text;
}  // namespace orbavel

namespace orbavel::Utils {

Text* findText(std::string_view path);
Button* findButton(std::string_view path);
Image* findImage(std::string_view path);
// Fully opaque when `show`, else fully transparent; the colour is kept. A null image is ignored.
void showOrHideImage(Image* image, bool show);
// At most `maxCharacters` characters (UTF-8 code points): a longer text is cut after whole
// characters and ends in "...", so a long name never runs out of its box or over the next line.
std::string shortenedForDisplay(std::string_view text, std::size_t maxCharacters);

}  // namespace orbavel::Utils
