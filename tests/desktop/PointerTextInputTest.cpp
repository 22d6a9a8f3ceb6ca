/*
 * Checks who receives the keyboard: a focused InputField takes text, Backspace and Escape through
 * PointerInput::handle(), and without one, text is dropped and Escape becomes the back key. The
 * test walks one field through unfocused, editing and ended, so its steps depend on their order.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "desktop/PointerInput.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"
#include "support/OrbavelTest.h"

namespace orbavel::desktop {
namespace {

class PointerTextInputTest : public orbavel::testing::OrbavelTest {
protected:
    SDL_Event key(SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        return e;
    }
    SDL_Event typed(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event is zeroed and the copy stops one byte short of the buffer, so the text stays
        // terminated; longer text is cut.
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        return e;
    }
};

TEST_F(PointerTextInputTest, AFocusedFieldTakesTypingAndEscapeIsNoLongerBack) {
    GameObject& canvas = GameObject::create("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<Canvas>();
    GameObject& nameField = GameObject::create("Name", &canvas);
    nameField.addComponent<RectTransform>();
    InputField& field = nameField.addComponent<InputField>();
    World::runFrame();
    PointerInput pointer;

    pointer.handle(typed("Sol"));
    EXPECT_EQ(field.text(), "") << "nothing focused: typing goes nowhere";

    field.activate();  // as a tap on it would
    pointer.handle(typed("Sol"));
    // These two bytes are one UTF-8 character, and the single Backspace below must remove both.
    // Removing one byte would leave half a character before the exclamation mark.
    pointer.handle(typed("\xC3\xA9"));
    pointer.handle(key(SDLK_BACKSPACE));
    pointer.handle(typed("!"));
    EXPECT_EQ(field.text(), "Sol!");
    pointer.handle(key(SDLK_ESCAPE));
    World::runFrame();
    EXPECT_FALSE(Input::backKeyPressed()) << "Escape ended the edit instead";
    EXPECT_FALSE(field.isFocused());

    // The same key now finds no focused field, so it reaches Input as the back key.
    pointer.handle(key(SDLK_ESCAPE));
    World::runFrame();
    EXPECT_TRUE(Input::backKeyPressed());
}

}  // namespace
}  // namespace orbavel::desktop
