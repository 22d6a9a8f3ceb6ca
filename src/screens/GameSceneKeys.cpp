// The simulation's keyboard shortcuts and the help overlay that lists them ("?"). Each shortcut
// works one of the scene's own controls, found by name under the menu.
#include <string>

#include "engine/ui/CloseOnBack.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ResponsiveLayout.h"
#include "scene/CameraTouchManager.h"
#include "scene/KeyboardShortcuts.h"
#include "screens/GameSceneParts.h"
#include "screens/UiKit.h"

namespace orbavel::screens {

using ui::at;

namespace {

constexpr float LINE = 28.0f;
constexpr float OVERLAY_WIDTH = 620.0f;
// Shared by helpOverlay, which gives the object this name, and the help shortcut, which finds it
// again by it.
constexpr std::string_view HELP_OVERLAY = "ShortcutsHelp";

// The lookup happens once, when the list is built, so the control must exist by then. A name that
// is not found gives an empty handle, and the actions made from it do nothing.
template <class T> Handle<T> control(GameObject& menu, std::string_view name) {
    GameObject* found = menu.findInSubtree(name);
    return found ? Handle<T>(found->getComponent<T>()) : Handle<T>();
}

// Goes through setIsOn so that the toggle's own listeners do the work, as they do for a touch. A
// toggle that is not interactable stays as it is.
std::function<void()> flip(Handle<Toggle> toggle) {
    return [toggle] {
        if (Toggle* t = toggle.get(); t && t->interactable) t->setIsOn(!t->isOn());
    };
}

// Invokes the click event itself, so the key runs the listeners the button already has and needs
// no logic of its own.
std::function<void()> press(Handle<Button> button) {
    return [button] {
        if (Button* b = button.get()) b->onClick.invoke();
    };
}

// Opens the Add menu (so the choice can be seen) and makes the choice.
std::function<void()> choose(Handle<Toggle> addMenu, Handle<Toggle> choice) {
    // The menu is touched only when it is off, and the choice is set on, not flipped, so pressing
    // the same key twice leaves both as they are.
    return [addMenu, choice] {
        if (Toggle* menu = addMenu.get(); menu && !menu->isOn()) menu->setIsOn(true);
        if (Toggle* c = choice.get()) c->setIsOn(true);
    };
}

// One list serves two purposes: its actions answer the keys, and its texts fill the help overlay.
// An entry holds the keys, the way they are shown, the description and the action.
std::vector<Shortcut> shortcutsOf(GameObject& menu, CameraTouchManager& controller, Handle<GameObject> canvas) {
    const Handle<Toggle> addMenu = control<Toggle>(menu, "AddMenuToggle");
    const Handle<Toggle> view2D = control<Toggle>(menu, "Camera2DToggle");
    const Handle<Toggle> view3D = control<Toggle>(menu, "Camera3DToggle");
    Handle<CameraTouchManager> camera = &controller;
    std::vector<Shortcut> list{
        {{"space", "p"}, "Space / P", "Pause or resume", flip(control<Toggle>(menu, "PauseButtonToggle"))},
        {{"t"}, "T", "Show or hide traces", flip(control<Toggle>(menu, "TrailsOnOffToggle"))},
        {{"v"}, "V", "Top view (2D) or free view (3D)",
         [view2D, view3D] {
             Toggle* top = view2D.get();
             Toggle* free = view3D.get();
             // Turns on whichever view is off, because the two toggles share a group: with 2D on
             // this switches 3D on, otherwise it switches 2D on.
             if (top && free) (top->isOn() ? free : top)->setIsOn(true);
         }},
    };
    const char* bodies[] = {"A body of mass 10", "A body of mass 100", "A body of mass 1k",
                            "A body of mass 10k", "A body of mass 100k", "A sun"};
    for (int i = 1; i <= 6; ++i) {
        // The digit, the toggle's name and the text run in step: 3 works Planet3 and reads "A body
        // of mass 1k", which is bodies[2].
        list.push_back({{std::to_string(i)}, std::to_string(i), bodies[i - 1],
                        choose(addMenu, control<Toggle>(menu, "Planet" + std::to_string(i)))});
    }
    list.push_back({{"b"}, "B", "Asteroid belt", choose(addMenu, control<Toggle>(menu, "AsteroidsBeltToggle"))});
    list.push_back({{"delete"}, "Delete", "Cancel the preview or delete the last body", [camera] {
                        if (CameraTouchManager* c = camera.get()) c->deleteLastAddedPlanet();
                    }});
    list.push_back({{"f"}, "F", "Follow the last body", flip(control<Toggle>(menu, "FollowLastPlanetToggle"))});
    list.push_back({{"c"}, "C", "Centre on the largest mass", [camera] {
                        if (CameraTouchManager* c = camera.get()) c->stopPlanetShiftsAndCenterToLargestMass();
                    }});
    list.push_back({{"a"}, "A", "Add menu", flip(addMenu)});
    list.push_back({{"e"}, "E", "Remove menu", flip(control<Toggle>(menu, "RemoveMenuToggle"))});
    list.push_back({{"r"}, "R", "Rotate menu", flip(control<Toggle>(menu, "RotateMenuToggle"))});
    list.push_back({{"s"}, "S", "Save the system", press(control<Button>(menu, "SaveButton"))});
    list.push_back({{"ctrl+z", "u"}, "Ctrl+Z / U", "Undo the last action", press(control<Button>(menu, "UndoButton"))});
    list.push_back({{"f12", "k"}, "F12 / K", "Screenshot", press(control<Button>(menu, "ScreenshotButton"))});
    list.push_back({{"?", "f1", "h"}, "? / F1 / H", "This help", [canvas] {
                        GameObject* c = canvas.get();
                        // Looked up at each press, because the overlay is made from this list and
                        // so does not exist yet while the list is being built.
                        if (GameObject* o = c ? c->findChild(HELP_OVERLAY) : nullptr) o->setActive(!o->activeSelf());
                    }});
    // The back key is the engine's own; listed so that the overlay names every key.
    list.push_back({{}, "Esc", "Close what is open, then back to the main screen", {}});
    return list;
}

// Over a dimmed screen, like every dialog: the controls behind it wait until it is closed.
GameObject& helpOverlay(GameObject& canvas, const std::vector<Shortcut>& shortcuts) {
    GameObject& overlay = ui::stretched(canvas, std::string(HELP_OVERLAY));
    overlay.addComponent<Image>().color = ui::VEIL;
    overlay.addComponent<CloseOnBack>();
    // 90 units for the title, one line per shortcut and 80 for the close button. The 21 entries
    // give 90 + 588 + 80 = 758.
    const float height = 90.0f + LINE * static_cast<float>(shortcuts.size()) + 80.0f;
    GameObject& frame =
        ui::panel(overlay, "Frame", at(0.5f, 0.5f, 0.0f, 0.0f, OVERLAY_WIDTH, height), ui::DIALOG).gameObject();
    frame.addComponent<FitInParent>();
    ui::label(frame, "Title", at(0.5f, 1.0f, 0.0f, -20.0f, 560.0f, 40.0f), "Keyboard shortcuts", 28);
    // Rows are measured down from the frame's top edge, so y is negative and falls by LINE each
    // time: -80, -108 and so on to -640 for the 21st entry.
    float y = -80.0f;
    for (const Shortcut& shortcut : shortcuts) {
        ui::label(frame, "Keys", at(0.0f, 1.0f, 30.0f, y, 150.0f, LINE), shortcut.shownAs, 18, TextAnchor::MiddleLeft,
                  ui::ACCENT);
        ui::label(frame, "Action", at(0.0f, 1.0f, 190.0f, y, 410.0f, LINE), shortcut.action, 18,
                  TextAnchor::MiddleLeft);
        y -= LINE;
    }
    Button& close = ui::dialogButton(frame, "CloseButton", at(0.5f, 0.0f, 0.0f, 20.0f, 160.0f, 50.0f), "Close");
    close.onClick.addListener([object = Handle<GameObject>(overlay)] {
        if (GameObject* o = object.get()) o->setActive(false);
    });
    // Hidden only after its rows are built, so opening it later is just a change of the active
    // flag.
    overlay.setActive(false);
    return overlay;
}

}  // namespace

// Must run after the menu bar is built, since the shortcuts find its controls by name. The overlay
// reads the list already stored in the component, so the help shows the same entries that the keys
// use.
void buildShortcuts(GameSceneRefs& refs) {
    KeyboardShortcuts& keys = refs.menu->addComponent<KeyboardShortcuts>();
    keys.shortcuts = shortcutsOf(*refs.menu, *refs.controller, refs.canvas);
    helpOverlay(*refs.canvas, keys.shortcuts);
}

}  // namespace orbavel::screens
