/*
 * Drives buttons, toggles, a slider and an input field with simulated touches and typed text, and
 * checks what their listeners heard. The fixtures build controls on the 1280 × 720 canvas and hook
 * listeners that append to a log, so comparing the log checks the number and order of
 * notifications too. Touches go through tap and drag, which run frames between input calls. A log
 * carries on through its test unless cleared, so later expectations include earlier entries.
 */
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiPointer.h"
#include "UiFixture.h"

namespace orbavel {
namespace {

using Log = std::vector<std::string>;

class ControlsTest : public testing::UiTest {
protected:
    // Builds a 100 × 40 button that logs its name when clicked: a centre of (200, 100) on the
    // canvas covers x 150 to 250 and y 80 to 120. The listener keeps the name pointer, not a copy
    // of the text, so the name must outlive the button, as a literal does.
    Button& button(const char* name, Vector2 center, GameObject* parent = nullptr) {
        GameObject& object = element(name, parent ? *parent : *canvasObject, center, {100, 40});
        Button& b = object.addComponent<Button>();
        b.onClick.addListener([this, name] { clicks.push_back(name); });
        return b;
    }
    Log clicks;
};

TEST_F(ControlsTest, TapOnAButtonClicksIt) {
    Button& save = button("Save", {200, 100});
    tap({210, 110});
    EXPECT_EQ(clicks, (Log{"Save"}));
    EXPECT_EQ(Input::selectedUIElement(), &save.gameObject());

    tap({500, 500});  // nothing there
    EXPECT_EQ(clicks, (Log{"Save"}));
    EXPECT_EQ(Input::selectedUIElement(), nullptr);
}

TEST_F(ControlsTest, ClickNeedsDownAndUpOverTheSameButtonWithoutDrag) {
    button("A", {200, 100});
    button("B", {400, 100});
    struct Row { const char* what; Vector2 down, up; };
    const Row rows[] = {
        {"released over another button", {200, 100}, {400, 100}},
        {"slid off and released outside", {200, 100}, {200, 300}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        drag(row.down, row.up, 3);
        EXPECT_TRUE(clicks.empty());
    }
    drag({195, 100}, {205, 100}, 2);  // a wobble within the button is still a tap
    EXPECT_EQ(clicks, (Log{"A"}));
}

TEST_F(ControlsTest, UnusableButtonsDoNotClick) {
    Button& plain = button("Plain", {200, 100});
    plain.interactable = false;
    GameObject& panel = element("Panel", {640, 360}, {400, 400});
    auto& group = panel.addComponent<CanvasGroup>();
    group.interactable = false;
    // (200, 200) is the middle of the 400 × 400 panel, so the button sits at (640, 360) on the
    // screen. Its own interactable flag is left alone.
    button("Grouped", {200, 200}, &panel);
    tap({200, 100});
    EXPECT_EQ(Input::selectedUIElement(), nullptr) << "an unusable control is not selected either";
    tap({640, 360});
    EXPECT_TRUE(clicks.empty());
    group.interactable = true;
    tap({640, 360});
    EXPECT_EQ(clicks, (Log{"Grouped"}));
}

TEST_F(ControlsTest, RemovedAndOrphanedHandlersAreNeverCalled) {
    Button& b = button("B", {200, 100});
    b.onClick.removeAllListeners();
    GameObject& dialog = GameObject::create("Dialog");
    struct Owner : Component {};
    Owner& owner = dialog.addComponent<Owner>();
    // The first two listeners are removed through their handles. The third is tied to a component
    // instead and goes when the component's object is destroyed.
    const auto kept = b.onClick.addListener([this] { clicks.push_back("kept"); });
    const auto removed = b.onClick.addListener([this] { clicks.push_back("removed"); });
    b.onClick.addListener(owner, [this] { clicks.push_back("owned"); });
    b.onClick.removeListener(removed);
    tap({200, 100});
    EXPECT_EQ(clicks, (Log{"kept", "owned"}));

    dialog.destroy();
    tap({200, 100});
    EXPECT_EQ(clicks, (Log{"kept", "owned", "kept"})) << "the owner went with its dialog";
    b.onClick.removeListener(kept);
    b.gameObject().destroy();
    tap({200, 100});
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(ControlsTest, TopmostElementTakesTheTouch) {
    button("Under", {200, 100});
    GameObject& overlayObject = GameObject::create("Overlay");
    // The RectTransform must exist before the button is placed, because element() reads the
    // parent's rect to work out the anchored position.
    overlayObject.addComponent<RectTransform>();
    overlayObject.addComponent<Canvas>().sortingOrder = 5;
    button("Over", {200, 100}, &overlayObject);
    GameObject& decoration = element("Decoration", {200, 100}, {50, 50});  // later sibling, on top
    decoration.getComponent<Image>()->raycastTarget = false;
    tap({200, 100});
    EXPECT_EQ(clicks, (Log{"Over"}));

    // With the higher canvas out of the way, this tap has to pass through the decoration, which
    // lies above Under but has raycastTarget off.
    overlayObject.getComponent<Canvas>()->setEnabled(false);
    tap({200, 100});
    EXPECT_EQ(clicks, (Log{"Over", "Under"}));
}

TEST_F(ControlsTest, OverUiFollowsWhatBlocksTouches) {
    GameObject& panel = element("Panel", {200, 100}, {100, 100});
    GameObject& viewport = element("Viewport", {640, 360}, {100, 100});
    viewport.addComponent<RectMask>();
    element("Item", viewport, {150, 50}, {100, 100});  // half outside the viewport
    struct Row { const char* what; Vector2 at; bool over; };
    // The viewport spans x 590 to 690, so (720, 360) is past its right edge, where the mask keeps
    // the item from taking touches.
    const Row rows[] = {
        {"on the panel", {200, 100}, true},
        {"beside everything", {1000, 100}, false},
        {"on the item inside the viewport", {680, 360}, true},
        {"on the item outside the viewport", {720, 360}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(UiPointer::isOverUi(row.at), row.over);
    }
    // The first row found this same point over the UI. With blocksRaycasts off, a finger pressed
    // there no longer counts as over it.
    panel.addComponent<CanvasGroup>().blocksRaycasts = false;
    Input::fingerDown(3, {200, 100});
    runFrames(1);
    EXPECT_FALSE(Input::isFingerOverUI(3));
}

class ToggleTest : public testing::UiTest {
protected:
    // The listener is added after setGroup, so nothing that joining the group might change reaches
    // the log. The name must outlive the toggle here too.
    Toggle& toggle(const char* name, ToggleGroup* group, float x) {
        GameObject& object = element(name, {x, 100}, {50, 50});
        GameObject& mark = element("Checkmark", object, {25, 25}, {20, 20});
        Toggle& t = object.addComponent<Toggle>();
        t.graphic = mark.getComponent<Image>();
        t.setGroup(group);
        t.onValueChanged.addListener([this, name](bool on) { changes.push_back(std::string(name) + (on ? " on" : " off")); });
        return t;
    }
    Log changes;
};

TEST_F(ToggleTest, GroupKeepsOneToggleOn) {
    auto& group = canvasObject->addComponent<ToggleGroup>();
    Toggle& add = toggle("Add", &group, 100);
    Toggle& remove = toggle("Remove", &group, 200);
    tap({100, 100});
    tap({200, 100});
    // The one going off reports first: an off handler that clears a menu state cannot undo
    // what the new toggle's on handler sets.
    EXPECT_EQ(changes, (Log{"Add on", "Add off", "Remove on"}));
    EXPECT_FALSE(add.isOn());
    EXPECT_TRUE(remove.isOn());
    EXPECT_TRUE(remove.graphic->isEnabled());
    EXPECT_FALSE(add.graphic->isEnabled());

    changes.clear();
    tap({200, 100});  // the last one on stays on
    EXPECT_TRUE(remove.isOn());
    EXPECT_TRUE(changes.empty());
    group.allowSwitchOff = true;
    tap({200, 100});
    EXPECT_EQ(changes, (Log{"Remove off"}));
}

TEST_F(ToggleTest, AllOffAndSilentChanges) {
    auto& group = canvasObject->addComponent<ToggleGroup>();
    Toggle& a = toggle("A", &group, 100);
    Toggle& b = toggle("B", &group, 200);
    // The silent change still counts for the group: when B goes on, A is switched off, and that is
    // reported as usual.
    a.setIsOnWithoutNotify(true);
    EXPECT_TRUE(changes.empty());
    b.setIsOn(true);
    EXPECT_EQ(changes, (Log{"A off", "B on"}));
    // This switches B off although allowSwitchOff is false, which a tap cannot do. A is off
    // already and reports nothing more.
    group.setAllTogglesOff();
    EXPECT_FALSE(group.anyTogglesOn());
    EXPECT_FALSE(group.allowSwitchOff) << "the group's own rule is back";
    EXPECT_EQ(changes, (Log{"A off", "B on", "B off"}));
}

class SliderTest : public testing::UiTest {
protected:
    // The base SetUp must run first, since it creates the canvas that element() uses. The slide
    // area fills the slider, and the handle starts in its middle.
    void SetUp() override {
        UiTest::SetUp();
        GameObject& object = element("AnimationSpeedSlider", {640, 100}, {200, 20});  // x 540 to 740
        GameObject& area = element("Handle Slide Area", object, {100, 10}, {200, 20});
        GameObject& handle = element("Handle", area, {100, 10}, {10, 20});
        slider = &object.addComponent<Slider>();
        slider->handleRect = RectTransform::of(&handle);
        slider->onValueChanged.addListener([this](float v) { values.push_back(v); });
    }
    Slider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, ValueStaysInRangeAndNotifiesOnlyOnChange) {
    // 20 is cut to 16 and reported, 16 again is no change, 3 is set silently, and -1 becomes 0 and
    // is reported.
    slider->setRange(0.0f, 16.0f);
    slider->setValue(20.0f);
    slider->setValue(16.0f);
    slider->setValueWithoutNotify(3.0f);
    slider->setValue(-1.0f);
    EXPECT_EQ(values, (std::vector<float>{16.0f, 0.0f}));
    // In whole numbers 2.6 rounds to 3. The new minimum then lifts that 3 to 10, and this forced
    // change is reported too.
    slider->setWholeNumbers(true);
    slider->setValue(2.6f);
    EXPECT_EQ(slider->value(), 3.0f);
    slider->setRange(10.0f, 500.0f);
    EXPECT_EQ(slider->value(), 10.0f) << "the new range clamps the value";
    EXPECT_EQ(values.back(), 10.0f);
}

TEST_F(SliderTest, TouchAndDragSetTheValueAlongTheSlider) {
    // (590 - 540) / 200 = 0.25, and the handle's anchors take the same fraction.
    tap({590, 100});  // a quarter along
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin().x, 0.25f);
    drag({590, 100}, {800, 100}, 4);  // past the end
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    slider->interactable = false;
    tap({540, 100});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

class InputFieldTest : public testing::UiTest {
protected:
    // All three events share one log, so a test can check their order across events, such as end
    // before submit.
    void SetUp() override {
        UiTest::SetUp();
        GameObject& object = element("SearchField", {640, 360}, {300, 40});
        GameObject& shown = element("Text", object, {150, 20}, {300, 40});
        GameObject& hint = element("Placeholder", object, {150, 20}, {300, 40});
        field = &object.addComponent<InputField>();
        field->textComponent = &shown.addComponent<Text>();
        field->placeholder = hint.getComponent<Image>();
        field->onValueChanged.addListener([this](const std::string& t) { events.push_back("changed " + t); });
        field->onEndEdit.addListener([this](const std::string& t) { events.push_back("end " + t); });
        field->onSubmit.addListener([this](const std::string& t) { events.push_back("submit " + t); });
    }
    InputField* field = nullptr;
    Log events;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndOnlyReturnSubmits) {
    UiPointer::typeText("x");
    EXPECT_TRUE(field->text().empty()) << "not focused yet";
    tap({640, 360});
    EXPECT_TRUE(field->isFocused());
    // A typeText call reports one change however many characters it adds. The newline is dropped:
    // it neither enters the text nor submits it.
    UiPointer::typeText("Mo");
    UiPointer::typeText("on\n");
    EXPECT_EQ(field->textComponent->text, "Moon");
    EXPECT_FALSE(field->placeholder->isEnabled());
    UiPointer::pressKey(UiKey::Return);
    EXPECT_FALSE(field->isFocused());
    tap({640, 360});
    // Focusing again keeps the text, so Backspace turns Moon into Moo. The later Escape follows no
    // edit but still sends a second "end Moo".
    UiPointer::pressKey(UiKey::Backspace);
    tap({100, 600});  // elsewhere
    tap({640, 360});
    UiPointer::pressKey(UiKey::Escape);
    EXPECT_FALSE(field->isFocused());
    UiPointer::pressKey(UiKey::Return);  // no field has the focus now
    // Only Return asks for the field's action; leaving it by a tap elsewhere or Escape does not.
    EXPECT_EQ(events, (Log{"changed Mo", "changed Moon", "end Moon", "submit Moon", "changed Moo", "end Moo",
                           "end Moo"}));
}

TEST_F(InputFieldTest, LimitCountsCharactersNotBytes) {
    // "Süd" is three characters but four bytes. Counting characters leaves room for the s of
    // "stern"; counting bytes would leave none.
    field->characterLimit = 4;
    tap({640, 360});
    UiPointer::typeText("Süd");
    UiPointer::typeText("stern");
    EXPECT_EQ(field->text(), "Süds");
    UiPointer::pressKey(UiKey::Backspace);
    UiPointer::pressKey(UiKey::Backspace);
    UiPointer::pressKey(UiKey::Backspace);
    EXPECT_EQ(field->text(), "S") << "the two-byte ü goes as one character";
    field->setText("Andromeda");
    EXPECT_EQ(field->text(), "Andr");
}

}  // namespace
}  // namespace orbavel
