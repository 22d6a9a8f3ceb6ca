#pragma once
// UiKit: the building blocks of the game's screens in the engine's UI model, in one look: dark
// translucent panels, light text, switches filled with the accent colour while on, sliders that
// show their value, and one light button style for every dialog. Captions are in sentence case
// ("Body options"); messages keep the game's own wording. Sizes are layout units of a
// 1280 × 720 reference screen; canvases scale them to the window.
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "shell/DialogColors.h"

namespace orbavel::screens::ui {

inline const Color PANEL{0.04f, 0.06f, 0.11f, 0.78f};
inline const Color BUTTON{0.12f, 0.17f, 0.28f, 0.92f};
inline const Color ACCENT{0.25f, 0.7f, 1.0f, 1.0f};
inline const Color ACCENT_FILL{0.13f, 0.45f, 0.8f, 1.0f};  // a switch that is on
inline const Color TEXT{0.92f, 0.95f, 1.0f, 1.0f};
inline const Color MUTED{0.7f, 0.8f, 0.95f, 1.0f};
inline const Color HELP{1.0f, 0.85f, 0.4f, 1.0f};
// The dialogs' colours are one with the dialog templates' (DIALOG for the frame, VEIL behind it).
using DialogColors::DIALOG;
using DialogColors::VEIL;

// Layout units kept free along the bottom of a screen whose list fills it, so that messages and
// banners have a place that covers none of the list's controls.
inline constexpr float MESSAGE_BAND = 100.0f;

// Where an element sits: anchored at one point of its parent (0..1 each way), its pivot there too,
// `offset` layout units from it.
struct Place {
    Vector2 anchor{0.5f};
    Vector2 offset{0.0f};
    Vector2 size{100.0f};
};
inline Place at(float ax, float ay, float x, float y, float w, float h) { return {{ax, ay}, {x, y}, {w, h}}; }
void place(GameObject& element, const Place& where);  // moves an element made earlier

// The layer of marks that stand in the scene (a path's words and ring, the launch arrow): under the
// interface's canvases (layer 0 and up), so an open menu or dialog stays readable over them.
inline constexpr int SCENE_MARKS_LAYER = -1;
GameObject& canvas(std::string name, int sortingOrder, bool scaled = true);
GameObject& element(GameObject& parent, std::string name, const Place& place);
GameObject& stretched(GameObject& parent, std::string name);  // fills the parent
Image& panel(GameObject& parent, std::string name, const Place& place, Color color = PANEL);
Text& label(GameObject& parent, std::string name, const Place& place, std::string text, int fontSize = 18,
            TextAnchor alignment = TextAnchor::MiddleCenter, Color color = TEXT);
// `icon` names one of the interface's own pictures ("pause", "save", ...), drawn left of the caption.
Button& button(GameObject& parent, std::string name, const Place& place, std::string caption, int fontSize = 18,
               std::string icon = "");
// The button of every dialog: light, with the dialogs' button text colour.
Button& dialogButton(GameObject& parent, std::string name, const Place& place, std::string caption);
// A switch with its caption inside, filled with the accent colour while on.
Toggle& toggle(GameObject& parent, std::string name, const Place& place, std::string caption, int fontSize = 16,
               std::string icon = "");
// A horizontal slider with a fill and a round handle. With a caption, the caption sits above it on
// the left and the current value on the right, both clear of the handle; `valueText` words the
// value (default: whole numbers over wide ranges, else up to two decimals).
using ValueText = std::function<std::string(float value)>;
Slider& slider(GameObject& parent, std::string name, const Place& place, std::string caption = "",
               ValueText valueText = {});
std::string defaultValueText(const Slider& slider, float value);
InputField& inputField(GameObject& parent, std::string name, const Place& place, std::string placeholder);
Sprite picture(std::string id);
// The words a resting mouse pointer shows beside the control.
void hoverHelp(GameObject& control, std::string text);
// A scaled canvas shows the hover help of its controls.
Sprite icon(std::string_view name);  // the interface's own pictures

// Lays elements of one parent out in rows of at most `width` layout units, wrapping when the next
// one does not fit. The rows grow from the parent's `corner` ({1, 1}: top-right, rows going down;
// {0.5, 0}: bottom-centre, rows going up), the first row `inset` from it; each row keeps the
// elements' order, aligned to the corner's side (centred for 0.5). Returns the height used.
struct Flow {
    Vector2 corner{0.0f, 1.0f};
    Vector2 inset{16.0f};
    float width = 0.0f;
    Vector2 gap{8.0f};
};
float flow(const std::vector<GameObject*>& elements, const Flow& how);

}  // namespace orbavel::screens::ui
