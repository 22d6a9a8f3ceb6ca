/*
 * Each component recolours the Text on its own object once, at start, overwriting any colour set
 * before; an object without a Text is left alone.
 */
#include "shell/TextManager.h"

#include "engine/ui/Graphic.h"
#include "shell/DialogConfig.h"

namespace orbavel {

namespace {
void paint(Component& on, const Color& color) {
    if (Text* text = on.getComponent<Text>()) text->color = color;
}
}  // namespace

void TextManager::start() { paint(*this, GameConfigConstants::DefaultTextColor); }
void TextManagerDialogs::start() { paint(*this, GameConfigConstants::DefaultTextColorDialogs); }
void TextManagerDialogsButtons::start() { paint(*this, GameConfigConstants::DefaultTextColorDialogsButtons); }

}  // namespace orbavel
