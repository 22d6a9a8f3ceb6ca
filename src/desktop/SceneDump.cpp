#include "desktop/SceneDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "engine/World.h"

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
    return entry;
}

void walk(const GameObject& object, nlohmann::json& out) {
    if (object.isDestroyRequested()) return;
    out.push_back(describe(object));
    for (const GameObject* child : object.children()) walk(*child, out);
}

}  // namespace

std::string componentClassName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keep the class's own name: drop namespaces, but not the "::" inside template arguments.
    const auto bracket = name.find('<');
    const auto cut = name.rfind("::", bracket == std::string::npos ? std::string::npos : bracket);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

nlohmann::json dumpScene(const std::string& screenName) {
    nlohmann::json objects = nlohmann::json::array();
    for (const GameObject* root : World::roots()) walk(*root, objects);
    return {{"screen", screenName}, {"objects", objects}};
}

void writeSceneDump(const std::filesystem::path& file, const std::string& screenName) {
    std::filesystem::path temporary = file;
    temporary += ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + file.string());
        out << dumpScene(screenName).dump(2) << '\n';
        if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace orbavel::desktop
