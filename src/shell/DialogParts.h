#pragma once
// The pieces every dialog template is made of: a dimmed full-screen root that takes the touches
// behind it, a frame, its text and its buttons, in the dialog colours.
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace orbavel {
class Button;
class Text;
}

namespace orbavel::DialogParts {

// A root stretched over its parent; `dimmed` adds the translucent backdrop, and the back key then
// closes the dialog.
GameObject& root(std::string_view name, GameObject* parent, bool dimmed);
// A panel centred `offset` from its parent's anchor point; on a window too small for it, it shrinks
// as a whole to fit.
GameObject& frame(GameObject& parent, std::string_view name, Vector2 anchor, Vector2 offset, Vector2 size);
// A text element filling its parent's width at `offset`, coloured by TextManagerDialogs.
Text& text(GameObject& parent, std::string_view name, std::string_view shown, int fontSize, Vector2 offset, Vector2 size);
// A light button with a "Label" text coloured by TextManagerDialogsButtons: the one button style of
// every dialog. Its text is sized to its height.
inline constexpr Vector2 BUTTON_SIZE{220.0f, 64.0f};
Button& button(GameObject& parent, std::string_view name, std::string_view label, Vector2 offset,
               Vector2 size = BUTTON_SIZE);

}  // namespace orbavel::DialogParts
