/*
 * Builds a small canvas with a button, a label, a toggle and a slider, runs one frame and checks
 * the JSON that dumpScene returns for them. A local helper places the elements, and a lookup by
 * full path finds their entries in the dump. Absent keys are checked as well as present ones,
 * since an element should report just the state that its own components hold.
 */
#include <gtest/gtest.h>

#include "desktop/SceneDump.h"
#include "engine/Display.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "support/OrbavelTest.h"

namespace orbavel::desktop {
namespace {

class SceneDumpUiTest : public orbavel::testing::OrbavelTest {};

// Throws when no entry has the path, so a missing object ends the test with its path in the
// message. The result refers into dump, which must therefore outlive it.
const nlohmann::json& entryFor(const nlohmann::json& dump, const std::string& path) {
    for (const auto& object : dump["objects"])
        if (object["path"] == path) return object;
    throw std::runtime_error("no entry for " + path);
}

TEST_F(SceneDumpUiTest, InterfaceElementsCarryTheirRectTextAndState) {
    Display::setSize(1280, 720);
    GameObject& canvas = GameObject::create("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<Canvas>();
    // With anchors and pivot at zero, the anchored position is the lower-left corner within the
    // canvas, so position and size read straight off as the dumped rect: {10, 20} and {100, 40}
    // give [10, 20, 100, 40].
    auto element = [&](const char* name, Vector2 at) -> GameObject& {
        GameObject& object = GameObject::create(name, &canvas);
        auto& rect = object.addComponent<RectTransform>();
        rect.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.setPivot({0.0f, 0.0f});
        rect.setSizeDelta({100.0f, 40.0f});
        rect.setAnchoredPosition(at);
        return object;
    };
    GameObject& save = element("Save", {10.0f, 20.0f});
    save.addComponent<Image>();
    save.addComponent<Button>().interactable = false;
    element("Title", {0.0f, 600.0f}).addComponent<Text>().text = "Settings";
    element("Trails", {0.0f, 100.0f}).addComponent<Toggle>().setIsOn(true);
    Slider& speed = element("Speed", {0.0f, 200.0f}).addComponent<Slider>();
    speed.setRange(0.0f, 2.0f);
    speed.setValue(1.5f);
    World::runFrame();

    const nlohmann::json dump = dumpScene("Settings");
    const auto& button = entryFor(dump, "/Canvas/Save");
    EXPECT_EQ(button["rect"], nlohmann::json::array({10.0, 20.0, 100.0, 40.0}));
    EXPECT_EQ(button["interactable"], false);
    EXPECT_FALSE(button.contains("text"));
    EXPECT_EQ(entryFor(dump, "/Canvas/Title")["text"], "Settings");
    EXPECT_FALSE(entryFor(dump, "/Canvas/Title").contains("interactable"));
    EXPECT_EQ(entryFor(dump, "/Canvas/Trails")["isOn"], true);
    // Trails never sets this flag, so the check pins its default; Save above covers the
    // switched-off case.
    EXPECT_EQ(entryFor(dump, "/Canvas/Trails")["interactable"], true);
    EXPECT_FLOAT_EQ(entryFor(dump, "/Canvas/Speed")["value"].get<float>(), 1.5f);
    EXPECT_FALSE(entryFor(dump, "/Canvas").contains("isOn"));
}

}  // namespace
}  // namespace orbavel::desktop
