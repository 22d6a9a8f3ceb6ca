#pragma once
// Finding the shown elements of a screen by absolute path, as the list screens fill their items:
// "/Canvas/Frame/VisibleRect/Scrollable/" + item name + "/NameText". Absent when no active object
// has that path or it lacks the element, so a caller skips that step without a message.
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

}  // namespace orbavel::Utils
