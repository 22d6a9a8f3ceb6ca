/*
 * Replaces the game's scene by running a builder registered under a name. A request made during a
 * frame is handed to World as a pending change, while one made outside a frame runs at once; both
 * end in the same replacement step, which destroys the old objects before building.
 */
#include "engine/Screens.h"

#include "engine/Holders.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&Screens::reset);
}

void Screens::add(std::string name, Builder build) { builders[std::move(name)] = std::move(build); }

void Screens::override(std::string name, Builder build) { overrides[std::move(name)] = std::move(build); }

bool Screens::exists(std::string_view name) { return find(name) != nullptr; }

// Overrides win over registered builders. The pointer leads into the table, so the entry may
// change under it if the same name is registered again.
const Screens::Builder* Screens::find(std::string_view name) {
    if (const auto o = overrides.find(name); o != overrides.end()) return &o->second;
    if (const auto b = builders.find(name); b != builders.end()) return &b->second;
    return nullptr;
}

bool Screens::load(std::string_view name) {
    if (!exists(name)) {
        EngineLog::write("ENGINE: no screen named \"" + std::string(name) + "\"");
        return false;
    }
    // The name is copied because the caller's view may be gone by then; the builder is looked up
    // again when the change runs.
    World::setPendingScreenChange([target = std::string(name)] { replaceScene(target); });
    return true;
}

bool Screens::loadNow(std::string_view name) {
    // Inside a frame the caller is part of the scene being replaced: wait for the frame's end.
    if (World::stage() != FrameStage::Idle) return load(name);
    if (!exists(name)) {
        EngineLog::write("ENGINE: no screen named \"" + std::string(name) + "\"");
        return false;
    }
    replaceScene(std::string(name));
    return true;
}

void Screens::replaceScene(const std::string& name) {
    const Builder* build = find(name);
    if (!build) return;
    const Builder run = *build;  // a builder may register screens
    World::destroySceneObjects();
    // Set before building, so the builder already sees its own screen as current, and the name
    // stays if building fails.
    shown = name;
    try {
        run();
    } catch (const std::exception& e) {
        EngineLog::write("ENGINE: building screen \"" + name + "\" failed: " + e.what());
    }
}

void Screens::reset() {
    overrides.clear();
    shown.clear();
}

}  // namespace orbavel
