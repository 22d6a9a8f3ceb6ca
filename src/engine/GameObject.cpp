/*
 * Keeps both ends of each parent link in step: an object is in its parent's child list or, without
 * a parent, in World's root list. When a change of flag or parent makes a subtree active, its
 * components that have not yet awoken do so; when it makes the subtree inactive, their routines
 * stop. Searches walk the same lists depth first in sibling order. World owns the objects and
 * carries out destruction, so destroying one here is a request to it.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"

namespace orbavel {

namespace {
// Empty parts are dropped: "/A//B/" gives A and B, and "/" gives nothing. The parts are views into
// `path`, so its text must outlive them.
std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// The object's own flag is enough, because the searches come down from above and do not enter a
// subtree whose top fails this test.
bool findable(const GameObject& object) { return object.activeSelf() && !object.isDestroyRequested(); }

// Depth first through `candidates`, matching one name per level; only active objects.
GameObject* matchDown(const std::vector<GameObject*>& candidates, const std::vector<std::string_view>& names,
                      std::size_t level, bool includeInactive) {
    for (GameObject* candidate : candidates) {
        if (!includeInactive && !findable(*candidate)) continue;
        if (candidate->name() != names[level]) continue;
        if (level + 1 == names.size()) return candidate;
        // A dead end below one candidate does not end the search: a later sibling of the same name
        // is still tried.
        if (GameObject* found = matchDown(candidate->children(), names, level + 1, includeInactive)) return found;
    }
    return nullptr;
}

// True when the names before the last one are this object's nearest ancestors.
bool ancestorsMatch(const GameObject& object, const std::vector<std::string_view>& names) {
    const GameObject* at = object.parent();
    // For A, B, C this checks that the parent is B and its parent A. A single name needs no
    // ancestors and matches at once; an empty list would wrap the unsigned size, so callers rule
    // it out.
    for (std::size_t i = names.size() - 1; i-- > 0; at = at->parent()) {
        if (!at || at->name() != names[i]) return false;
    }
    return true;
}

template <class Visit> GameObject* firstActive(const std::vector<GameObject*>& level, Visit&& matches) {
    for (GameObject* object : level) {
        if (!findable(*object)) continue;
        if (matches(*object)) return object;
        if (GameObject* found = firstActive(object->children(), matches)) return found;
    }
    return nullptr;
}

void collectActive(const std::vector<GameObject*>& level, std::string_view tag, std::vector<GameObject*>& out) {
    for (GameObject* object : level) {
        if (!findable(*object)) continue;
        if (object->tag() == tag) out.push_back(object);
        collectActive(object->children(), tag, out);
    }
}

// Covers the object's own components as well as those of all its descendants.
void stopRoutinesBelow(GameObject& object) {
    for (const auto& component : object.components()) component->stopAllRoutines();
    for (GameObject* child : object.children()) stopRoutinesBelow(*child);
}
}  // namespace

GameObject::GameObject(std::string name) : objectName(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> made(new GameObject(std::move(name)));
    GameObject& object = *made;
    World::adopt(std::move(made));
    // The local transform is kept, so a new object sits at its parent's place instead of holding
    // its world position.
    if (parent) object.setParent(parent, false);
    return object;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* at = this; at; at = at->parentObject) {
        if (!at->active) return false;
    }
    return true;
}

void GameObject::setActive(bool value) {
    if (active == value) return;
    // The state of the whole chain is compared before and after, since a flag changed below an
    // inactive ancestor has no effect yet.
    const bool was = activeInHierarchy();
    active = value;
    const bool now = activeInHierarchy();
    if (!was && now) awakeSubtree();
    // A routine of an object switched off would resume in a state its author never saw.
    if (was && !now) stopRoutinesBelow(*this);
}

std::string GameObject::path() const {
    std::string text = "/" + objectName;
    for (const GameObject* at = parentObject; at; at = at->parentObject) text.insert(0, "/" + at->objectName);
    return text;
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parentObject) return;
    // Starts at the new parent itself, so an object cannot become its own parent either.
    for (const GameObject* at = newParent; at; at = at->parentObject) {
        if (at == this) {
            EngineLog::write("ENGINE: " + path() + " cannot become a child of its own subtree");
            return;
        }
    }
    const bool was = activeInHierarchy();
    // Read before the links change, because world values depend on the chain of parents.
    const Vector3 worldPosition = objectTransform.position();
    const Quaternion worldRotation = objectTransform.rotation();
    const Vector3 worldScale = objectTransform.lossyScale();
    if (parentObject) {
        auto& siblings = parentObject->childObjects;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else {
        World::removeRoot(*this);
    }
    parentObject = newParent;
    if (newParent) {
        newParent->childObjects.push_back(this);
    } else {
        World::addRoot(*this);
    }
    if (keepWorld) {
        objectTransform.setPosition(worldPosition);
        objectTransform.setRotation(worldRotation);
        const Vector3 parentScale = newParent ? newParent->objectTransform.lossyScale() : Vector3(1.0f);
        Vector3 local = worldScale;
        for (int i = 0; i < 3; ++i) {
            // A world scale of 6 under a parent scale of 2 becomes a local 3. Where the parent's
            // scale is 0 no local value could restore it, so the world value is kept and the
            // division avoided.
            if (parentScale[i] != 0.0f) local[i] = worldScale[i] / parentScale[i];
        }
        objectTransform.setLocalScale(local);
    }
    const bool now = activeInHierarchy();
    if (!was && now) awakeSubtree();
    if (was && !now) stopRoutinesBelow(*this);
}

GameObject* GameObject::child(std::size_t index) const {
    return index < childObjects.size() ? childObjects[index] : nullptr;
}

std::size_t GameObject::siblingIndex() const {
    const auto& siblings = parentObject ? parentObject->childObjects : World::roots();
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void GameObject::setSiblingIndex(std::size_t index) {
    auto& siblings = parentObject ? parentObject->childObjects : World::compactRoots();
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the object has been taken out, so the index counts the other siblings: among
    // three, 5 becomes 2, the last place.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
    if (!parentObject) World::renumberRoots();
}

GameObject* GameObject::findChild(std::string_view relativePath) const {
    const auto names = splitPath(relativePath);
    if (names.empty()) return nullptr;
    // Passing true skips the whole findable test, so objects waiting to be destroyed are found as
    // well as inactive ones.
    return matchDown(childObjects, names, 0, true);
}

GameObject* GameObject::findInSubtree(std::string_view wanted) {
    if (objectName == wanted) return this;
    for (GameObject* child : childObjects) {
        if (GameObject* found = child->findInSubtree(wanted)) return found;
    }
    return nullptr;
}

Component& GameObject::attach(std::unique_ptr<Component> component, std::uint8_t frameCallbacks) {
    Component& added = *component;
    // The owner is set before World or awake sees the component, as its lookups go through it.
    added.owner = this;
    added.frameCallbacks = frameCallbacks;
    ownedComponents.push_back(std::move(component));
    World::registerComponent(added);
    // Under an inactive object awake is left for awakeSubtree, once the hierarchy becomes active.
    if (activeInHierarchy()) {
        added.awoken = true;
        World::invoke(added, "awake", [&] { added.awake(); });
    }
    return added;
}

void GameObject::awakeSubtree() {
    // Index loop: an awake may add components to this object.
    for (std::size_t i = 0; i < ownedComponents.size(); ++i) {
        Component& component = *ownedComponents[i];
        if (component.awoken || component.destroyRequested) continue;
        // Marked before the call, so an awake that leads back here does not run a second time.
        component.awoken = true;
        World::invoke(component, "awake", [&] { component.awake(); });
    }
    // By index again, as an awake may add children. An inactive child is passed over with its
    // whole subtree until its own flag is set.
    for (std::size_t i = 0; i < childObjects.size(); ++i) {
        if (childObjects[i]->active) childObjects[i]->awakeSubtree();
    }
}

void GameObject::destroy() { World::requestDestroy(*this); }

void GameObject::destroy(GameObject* object) {
    if (object) object->destroy();
}

bool GameObject::isLiveInHierarchy() const {
    for (const GameObject* at = this; at; at = at->parentObject) {
        if (!at->active || at->destroyRequested) return false;
    }
    return true;
}

bool GameObject::isDestroyRequested() const {
    for (const GameObject* at = this; at; at = at->parentObject) {
        if (at->destroyRequested) return true;
    }
    return false;
}

void GameObject::dontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parentObject) root = root->parentObject;
    // The mark goes on the root, so it covers the whole tree the object stands in at this moment.
    root->persistent = true;
}

GameObject* GameObject::find(std::string_view path) {
    const auto names = splitPath(path);
    if (names.empty()) return nullptr;
    if (path.front() == '/') return matchDown(World::roots(), names, 0, false);
    // A relative path is matched from its end: for "Menu/X" each active X is tried in tree order
    // until one has Menu as its parent.
    return firstActive(World::roots(), [&](const GameObject& object) {
        return object.name() == names.back() && ancestorsMatch(object, names);
    });
}

GameObject* GameObject::findWithTag(std::string_view tag) {
    return firstActive(World::roots(), [&](const GameObject& object) { return object.tag() == tag; });
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    collectActive(World::roots(), tag, found);
    return found;
}

}  // namespace orbavel
