#pragma once
// GameObject: a node of the scene tree. It has a name, a tag, an active flag, a Transform,
// ordered children and the components it owns. The World owns every object.
//   GameObject& menu = GameObject::create("Menu", &canvas);
//   auto& button = menu.addComponent<Button>();
//   GameObject::find("/Canvas/Menu")   absolute path by names, over active objects
// destroy() is deferred to the end of the frame (components later in the frame may still hold
// the object); renaming is immediate. Keep Handle<GameObject> across frames, never a pointer.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Prefetch.h"
#include "engine/Transform.h"

namespace orbavel {

class GameObject : public Object {
public:
    static GameObject& create(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return objectName; }
    void setName(std::string value) { objectName = std::move(value); }
    const std::string& tag() const { return objectTag; }
    void setTag(std::string value) { objectTag = std::move(value); }
    bool activeSelf() const { return active; }
    bool activeInHierarchy() const;
    void setActive(bool value);
    std::string path() const;  // "/Canvas/Menu/X"

    Transform& transform() { return objectTransform; }
    const Transform& transform() const { return objectTransform; }

    GameObject* parent() const { return parentObject; }
    // Keeps the world position, rotation and scale unless `keepWorld` is false. Null makes a
    // root. A parent inside this object's own subtree is refused.
    void setParent(GameObject* newParent, bool keepWorld = true);
    const std::vector<GameObject*>& children() const { return childObjects; }
    std::size_t childCount() const { return childObjects.size(); }
    GameObject* child(std::size_t index) const;
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    // Relative path of names below this object ("Panel/Button"); inactive children count.
    GameObject* findChild(std::string_view relativePath) const;
    // This object or the first of that name below it, depth first; inactive objects count.
    GameObject* findInSubtree(std::string_view wanted);

    template <class T, class... Args> T& addComponent(Args&&... args);
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return ownedComponents; }

    void destroy();
    static void destroy(GameObject* object);  // null is ignored
    bool isDestroyRequested() const;          // for this object or an ancestor
    // Active in the hierarchy and not being destroyed: both in one walk up the parents.
    bool isLiveInHierarchy() const;
    // What a liveness check and a walk up the parents for the world place read of this object:
    // its flags, transform and parent link. Loops over thousands of objects prefetch these ahead.
    std::span<const std::byte> placeBytes() const;
    // Survives screen changes; applies to the object's root.
    static void dontDestroyOnLoad(GameObject& object);
    bool isPersistent() const { return persistent; }

    // Absolute "/A/B" from the roots, or a trailing "B" or "A/B" anywhere; active objects only,
    // the first in tree order wins. Null when nothing matches.
    static GameObject* find(std::string_view path);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    explicit GameObject(std::string name);
    Component& attach(std::unique_ptr<Component> component, std::uint8_t frameCallbacks);
    void awakeSubtree();

    std::string objectName;
    std::string objectTag = "Untagged";
    // From `active` to `parentObject`: the bytes of placeBytes(), so these stay together.
    bool active = true;
    bool persistent = false;
    bool destroyRequested = false;
    Transform objectTransform{*this};
    GameObject* parentObject = nullptr;              // cleared when the parent is destroyed
    std::vector<GameObject*> childObjects;           // destroyed with this object
    std::vector<std::unique_ptr<Component>> ownedComponents;  // order of adding
    std::size_t worldIndex = 0;                      // position in World's object list
    std::size_t rootIndex = 0;                       // position in World's root list, while a root
};

template <class T, class... Args> T& GameObject::addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    attach(std::move(component), Component::frameCallbacksOf<T>());
    return added;
}

template <class T> T* GameObject::getComponent() const {
    for (const auto& component : ownedComponents) {
        if (auto* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> found;
    for (const auto& component : ownedComponents) {
        if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
    return found;
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (GameObject* c : childObjects) {
        if (T* found = c->getComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T> T* GameObject::getComponentInParent() const {
    for (const GameObject* at = this; at; at = at->parentObject) {
        if (T* found = at->getComponent<T>()) return found;
    }
    return nullptr;
}

inline std::span<const std::byte> GameObject::placeBytes() const {
    const auto* first = reinterpret_cast<const std::byte*>(&active);
    const auto* end = reinterpret_cast<const std::byte*>(&parentObject + 1);
    return {first, end};
}

template <class T> T* Component::getComponent() const { return owner->getComponent<T>(); }

template <class T> void Component::prefetchAhead(std::span<T* const> list, std::size_t i) {
    if (i + 2 * PREFETCH_AHEAD < list.size()) prefetchBytes(list[i + 2 * PREFETCH_AHEAD], sizeof(T));
    if (i + PREFETCH_AHEAD < list.size()) {
        const GameObject& object = *static_cast<const Component*>(list[i + PREFETCH_AHEAD])->owner;
        prefetchBytes(object.placeBytes());
    }
}

}  // namespace orbavel
