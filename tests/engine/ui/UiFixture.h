#pragma once
// A screen-sized canvas (1280 × 720 pixels, one layout unit per pixel) and helpers that place
// elements on it and drive them with touches, as the desktop front end would.
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

class UiTest : public OrbavelTest {
protected:
    void SetUp() override {
        OrbavelTest::SetUp();
        Display::setSize(1280, 720);
        canvasObject = &GameObject::create("Canvas");
        canvasObject->addComponent<RectTransform>();
        canvas = &canvasObject->addComponent<Canvas>();
    }
    // An element with an Image, `size` layout units, its centre at `center` (layout units from
    // the parent's lower-left corner; pixels on the canvas), anchored at the parent's centre.
    static GameObject& element(const char* name, GameObject& parent, Vector2 center, Vector2 size) {
        GameObject& object = GameObject::create(name, &parent);
        auto& rt = object.addComponent<RectTransform>();
        rt.setSizeDelta(size);
        RectTransform* parentRect = RectTransform::of(&parent);
        const Rect p = parentRect->rect();
        rt.setAnchoredPosition(center - Vector2(p.width, p.height) * 0.5f);
        object.addComponent<Image>();
        return object;
    }
    GameObject& element(const char* name, Vector2 center, Vector2 size) { return element(name, *canvasObject, center, size); }

    void tap(Vector2 at) {
        Input::fingerDown(0, at);
        runFrames(1);
        Input::fingerUp(0, at);
        runFrames(1);
    }
    // Down at `from`, then `steps` moves to `to`, one per frame, then up (no frame waits between
    // the last move and the release unless `holdFrames` asks for some).
    void drag(Vector2 from, Vector2 to, int steps, int holdFrames = 0) {
        Input::fingerDown(0, from);
        runFrames(1);
        for (int i = 1; i <= steps; ++i) {
            Input::fingerMove(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            runFrames(1);
        }
        runFrames(holdFrames);
        Input::fingerUp(0, to);
        runFrames(1);
    }
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace orbavel::testing
