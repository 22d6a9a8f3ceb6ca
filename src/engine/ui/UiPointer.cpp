/*
 * Turns the frame's sampled input into callbacks on interface components. Route handles the wheel,
 * then the back key, then the touches, and keeps one Press per finger from down to up. The
 * handlers of a press are looked up once, when the finger goes down, so later moves go to the same
 * drag handler wherever the finger is. They are kept as handles and checked again before each
 * callback, because an earlier callback may have destroyed or disabled them. Typed text and keys
 * take a separate path through the focused field.
 */
#include "engine/ui/UiPointer.h"

#include <algorithm>

#include "engine/Holders.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CloseOnBack.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&UiPointer::reset);

// The topmost raycast target in this branch, children over their parent, later over earlier.
Graphic* hitIn(GameObject& object, Vector2 screen) {
    if (!object.activeSelf() || object.isDestroyRequested()) return nullptr;
    // One enabled group that lets touches through hides the whole branch, even children with a
    // group of their own.
    for (const CanvasGroup* group : object.getComponents<CanvasGroup>()) {
        if (group->isEnabled() && !group->blocksRaycasts) return nullptr;
    }
    // The mask is tested before the children and the object's own graphics, so a point outside its
    // rectangle hits neither.
    if (const RectMask* mask = object.getComponent<RectMask>(); mask && mask->isEnabled()) {
        RectTransform* rt = RectTransform::of(&object);
        if (rt && !rt->rect().contains(rt->screenToLocal(screen))) return nullptr;
    }
    const auto& children = object.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (Graphic* hit = hitIn(**child, screen)) return hit;
    }
    for (Graphic* graphic : object.getComponents<Graphic>()) {
        if (!graphic->raycastTarget || !graphic->canReceiveCallbacks()) continue;
        RectTransform* rt = graphic->rectTransform();
        if (rt && rt->rect().contains(rt->screenToLocal(screen))) return graphic;
    }
    return nullptr;
}

// The first component from `object` upwards that implements Handler.
template <class Handler> Component* firstHandler(GameObject* object) {
    // A handler that cannot receive callbacks is passed over and the search goes on to the
    // parents. A null start, from a raycast that hit nothing, gives null.
    for (GameObject* at = object; at; at = at->parent()) {
        for (const auto& component : at->components()) {
            if (dynamic_cast<Handler*>(component.get()) && component->canReceiveCallbacks()) return component.get();
        }
    }
    return nullptr;
}

// Resolves the handle at the time of the call and does nothing when the target is gone. The cast
// result is used unchecked, so the target must come from firstHandler with the same Handler.
template <class Handler, class Call> void send(const Handle<Component>& target, const char* what, Call&& call) {
    Component* component = target.get();
    if (!component || !component->canReceiveCallbacks()) return;
    World::invoke(*component, what, [&] { call(*dynamic_cast<Handler*>(component)); });
}
}  // namespace

Graphic* UiPointer::raycast(Vector2 screen) {
    const std::vector<Canvas*> canvases = Canvas::drawOrder();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (Graphic* hit = hitIn((*canvas)->gameObject(), screen)) return hit;
    }
    return nullptr;
}

bool UiPointer::takesScroll(Vector2 screen) {
    Graphic* hit = raycast(screen);
    return firstHandler<ScrollHandler>(hit ? &hit->gameObject() : nullptr) != nullptr;
}

void UiPointer::route() {
    if (const auto& wheel = Input::wheelThisFrame()) {
        Graphic* hit = raycast(wheel->position);
        if (Component* target = firstHandler<ScrollHandler>(hit ? &hit->gameObject() : nullptr)) {
            PointerEvent event;
            event.position = event.pressPosition = wheel->position;
            dynamic_cast<ScrollHandler*>(target)->onScroll(event, wheel->notches);
        }
    }
    if (Input::backKeyPressed()) CloseOnBack::closeTopmost();
    for (const Touch& touch : Input::touches()) {
        if (touch.phase == TouchPhase::Began) {
            begin(touch.position, touch.fingerId);
            continue;
        }
        const auto found = std::find_if(presses.begin(), presses.end(),
                                        [&](const Press& p) { return p.fingerId == touch.fingerId; });
        // After reset() a finger still down has no press, and is ignored until it goes down again.
        if (found == presses.end()) continue;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            // Copied and erased before the callbacks run, so end() does not depend on an entry in
            // a vector that they could change.
            Press press = *found;
            presses.erase(found);
            end(press, touch.position, touch.phase == TouchPhase::Canceled);
        } else {
            move(*found, touch.position);
        }
    }
}

void UiPointer::begin(const Vector2& position, int fingerId) {
    // Keeps one press per finger, since the search in route stops at the first match.
    std::erase_if(presses, [&](const Press& p) { return p.fingerId == fingerId; });
    Graphic* hit = raycast(position);
    GameObject* under = hit ? &hit->gameObject() : nullptr;
    Press press;
    press.fingerId = fingerId;
    press.press = firstHandler<PointerPressHandler>(under);
    press.click = firstHandler<PointerClickHandler>(under);
    press.drag = firstHandler<DragHandler>(under);
    press.pressPosition = position;
    press.last = position;
    // Only the nearest Selectable counts: if it is not interactable, or there is none, the current
    // selection is cleared.
    const auto* selectable = dynamic_cast<const Selectable*>(firstHandler<Selectable>(under));
    select(selectable && selectable->isInteractable() ? &selectable->gameObject() : nullptr);
    presses.push_back(press);
    const PointerEvent event{fingerId, position, position, Vector2(0.0f)};
    send<PointerPressHandler>(press.press, "onPointerDown", [&](PointerPressHandler& h) { h.onPointerDown(event); });
}

void UiPointer::move(Press& press, const Vector2& position) {
    const PointerEvent event{press.fingerId, position, press.pressPosition, position - press.last};
    if (position == press.last) return;
    press.last = position;
    if (!press.drag) return;
    if (!press.dragging) {
        // Measured from where the finger went down, not from the last move, so slow drags add up.
        // Pressed at x 100, a move to 106 is 6 pixels and sends nothing; the next, to 111, is 11
        // and starts the drag. That event has a delta of 5 and goes to both onBeginDrag and
        // onDrag.
        if (glm::distance(position, press.pressPosition) < DRAG_THRESHOLD) return;
        press.dragging = true;
        press.eligibleForClick = false;
        send<DragHandler>(press.drag, "onBeginDrag", [&](DragHandler& h) { h.onBeginDrag(event); });
    }
    send<DragHandler>(press.drag, "onDrag", [&](DragHandler& h) { h.onDrag(event); });
}

void UiPointer::end(Press& press, const Vector2& position, bool canceled) {
    const PointerEvent event{press.fingerId, position, press.pressPosition, position - press.last};
    send<PointerPressHandler>(press.press, "onPointerUp", [&](PointerPressHandler& h) { h.onPointerUp(event); });
    if (press.dragging) send<DragHandler>(press.drag, "onEndDrag", [&](DragHandler& h) { h.onEndDrag(event); });
    if (canceled || !press.eligibleForClick || !press.click) return;
    Graphic* hit = raycast(position);
    // Compares handlers, not graphics, so releasing over another part of the same button still
    // clicks. The raycast is done afresh because onPointerUp may have changed what is under the
    // finger.
    if (firstHandler<PointerClickHandler>(hit ? &hit->gameObject() : nullptr) != press.click.get()) return;
    send<PointerClickHandler>(press.click, "onPointerClick", [&](PointerClickHandler& h) { h.onPointerClick(event); });
}

void UiPointer::select(GameObject* element) {
    GameObject* previous = Input::selectedUIElement();
    if (previous == element) return;
    // Stored before the callbacks, so onDeselect already sees the new selection.
    Input::setSelectedUIElement(element);
    if (!previous) return;
    for (Selectable* selectable : previous->getComponents<Selectable>()) {
        World::invoke(*selectable, "onDeselect", [&] { selectable->onDeselect(); });
    }
}

void UiPointer::focus(InputField* field) { focusedField = field; }

// The static cast holds because focus() is the one place that sets the handle, and it takes an
// InputField.
InputField* UiPointer::focused() { return static_cast<InputField*>(focusedField.get()); }

void UiPointer::typeText(std::string_view utf8) {
    if (InputField* field = focused()) World::invoke(*field, "typeText", [&] { field->typeText(utf8); });
}

void UiPointer::pressKey(UiKey key) {
    InputField* field = focused();
    if (!field) return;
    World::invoke(*field, "key", [&] {
        switch (key) {
            case UiKey::Backspace: field->backspace(); break;
            case UiKey::Return: field->submit(); break;
            case UiKey::Escape: field->deactivate(); break;  // leaves the field without its action
        }
    });
}

void UiPointer::reset() {
    // Open presses are dropped without onPointerUp or onEndDrag.
    presses.clear();
    focusedField.clear();
}

}  // namespace orbavel
