#pragma once
// UiKit: the building blocks of the game's screens in the engine's UI model, in one look: dark
// translucent panels, light text, a cool accent for what is on. Sizes are layout units of a
// 1280 × 720 reference screen; canvases scale them to the window.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace orbavel::screens::ui {

inline const Color PANEL{0.04f, 0.06f, 0.11f, 0.78f};
inline const Color DIALOG{0.05f, 0.07f, 0.13f, 0.96f};
inline const Color BUTTON{0.12f, 0.17f, 0.28f, 0.92f};
inline const Color ACCENT{0.25f, 0.7f, 1.0f, 1.0f};
inline const Color TEXT{0.92f, 0.95f, 1.0f, 1.0f};
inline const Color HELP{1.0f, 0.85f, 0.4f, 1.0f};

// Where an element sits: anchored at one point of its parent (0..1 each way), its pivot there too,
// `offset` layout units from it.
struct Place {
    Vector2 anchor{0.5f};
    Vector2 offset{0.0f};
    Vector2 size{100.0f};
};
inline Place at(float ax, float ay, float x, float y, float w, float h) { return {{ax, ay}, {x, y}, {w, h}}; }

GameObject& canvas(std::string name, int sortingOrder, bool scaled = true);
GameObject& element(GameObject& parent, std::string name, const Place& place);
GameObject& stretched(GameObject& parent, std::string name);  // fills the parent
Image& panel(GameObject& parent, std::string name, const Place& place, Color color = PANEL);
Text& label(GameObject& parent, std::string name, const Place& place, std::string text, int fontSize = 18,
            TextAnchor alignment = TextAnchor::MiddleCenter, Color color = TEXT);
Button& button(GameObject& parent, std::string name, const Place& place, std::string caption, int fontSize = 18);
// A switch with its caption inside; the accent strip at its bottom shows it on.
Toggle& toggle(GameObject& parent, std::string name, const Place& place, std::string caption, int fontSize = 16);
// A horizontal slider with a fill and a round handle; a caption sits above when given.
Slider& slider(GameObject& parent, std::string name, const Place& place, std::string caption = "");
InputField& inputField(GameObject& parent, std::string name, const Place& place, std::string placeholder);
Sprite picture(std::string id);

}  // namespace orbavel::screens::ui
