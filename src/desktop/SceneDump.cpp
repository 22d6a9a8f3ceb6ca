/*
 * Walks the object tree from the world's roots, turns each object into a JSON entry and writes the
 * result as indented text. Keys beyond the common ones appear only when the object carries the
 * matching component, so a reader must test for them first.
 */
#include "desktop/SceneDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "common/TextFile.h"
#include "engine/World.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "simulation/Planet.h"

namespace orbavel::desktop {

namespace {

nlohmann::json vector3(const Vector3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

nlohmann::json describe(const GameObject& object) {
    nlohmann::json entry;
    entry["path"] = object.path();
    entry["active"] = object.activeInHierarchy();
    entry["tag"] = object.tag();
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object.components()) components.push_back(componentClassName(*component));
    entry["components"] = components;
    entry["position"] = vector3(object.transform().position());
    if (RectTransform* rect = RectTransform::of(&object)) {
        const Rect screen = rect->screenRect();
        entry["rect"] = nlohmann::json::array({screen.x, screen.y, screen.width, screen.height});
    }
    if (const auto* text = object.getComponent<Text>()) entry["text"] = text->text;
    if (const auto* control = object.getComponent<Selectable>()) entry["interactable"] = control->isInteractable();
    if (const auto* toggle = object.getComponent<Toggle>()) entry["isOn"] = toggle->isOn();
    if (const auto* slider = object.getComponent<Slider>()) entry["value"] = slider->value();
    if (const auto* planet = object.getComponent<Planet>()) {
        entry["mass"] = planet->Data.Mass;
        // A planet without a material id gets an explicit null, so the key is there for every
        // planet.
        entry["material"] = planet->Data.MaterialId ? nlohmann::json(*planet->Data.MaterialId) : nlohmann::json();
    }
    return entry;
}

void walk(const GameObject& object, nlohmann::json& out) {
    // Returning before the children are walked leaves out the whole subtree of an object marked
    // for destruction.
    if (object.isDestroyRequested()) return;
    out.push_back(describe(object));
    for (const GameObject* child : object.children()) walk(*child, out);
}

}  // namespace

std::string componentClassName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free, not
    // delete. On failure the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keep the class's own name: drop namespaces, but not the "::" inside template arguments.
    const auto bracket = name.find('<');
    // Searching back from the first '<' turns a::Box<b::C> into Box<b::C>; a plain search from the
    // end would leave only C>. Without a bracket the whole name is searched.
    const auto cut = name.rfind("::", bracket == std::string::npos ? std::string::npos : bracket);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

nlohmann::json dumpScene(const std::string& screenName) {
    nlohmann::json objects = nlohmann::json::array();
    for (const GameObject* root : World::roots()) walk(*root, objects);
    return {{"screen", screenName}, {"skybox", RenderSettings::skybox}, {"objects", objects}};
}

void writeSceneDump(const std::filesystem::path& file, const std::string& screenName) {
    TextFile::replaceWithContent(file, dumpScene(screenName).dump(2) + "\n");
}

}  // namespace orbavel::desktop
