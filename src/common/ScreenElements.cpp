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

}  // namespace orbavel::Utils
