/*
 * Keeps one table per kind of resource, keyed by path, and hands out entries on request. Building
 * an object tree consults the overrides before the registered templates, while the load functions
 * share one lookup that logs a miss and returns an empty value. Reset empties only the overrides,
 * so the registered entries show through again.
 */
#include "engine/Resources.h"

#include "engine/GameObject.h"
#include "engine/Holders.h"
#include "engine/Log.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&Resources::reset);

void logMissing(std::string_view kind, std::string_view path) {
    EngineLog::write("ENGINE: no " + std::string(kind) + " at \"" + std::string(path) + "\"");
}
}  // namespace

void Resources::addTemplate(std::string path, Template build) { templates[std::move(path)] = std::move(build); }

void Resources::addMaterial(std::string path, Material material) { materials[std::move(path)] = std::move(material); }

void Resources::addTexture(std::string path, Texture texture) {
    textures[std::move(path)] = std::make_shared<const Texture>(std::move(texture));
}

void Resources::addAudioClip(std::string path, AudioClip clip) {
    // Registering a path again swaps the table's pointer; holders of the earlier clip keep it
    // alive and unchanged.
    clips[std::move(path)] = std::make_shared<const AudioClip>(std::move(clip));
}

void Resources::overrideTemplate(std::string path, Template build) { overrides[std::move(path)] = std::move(build); }

bool Resources::hasTemplate(std::string_view path) {
    return overrides.find(path) != overrides.end() || templates.find(path) != templates.end();
}

GameObject* Resources::instantiate(std::string_view path, GameObject* parent) {
    // The function is copied out of the table because a template may register or override its own
    // path while it runs, which would otherwise destroy the function being executed.
    Template build;
    if (const auto o = overrides.find(path); o != overrides.end()) {
        build = o->second;
    } else if (const auto t = templates.find(path); t != templates.end()) {
        build = t->second;
    } else {
        logMissing("template", path);
        return nullptr;
    }
    // A template that throws a standard exception counts as a failed load: callers get null, just
    // as for an unknown path, and must check for it.
    try {
        return &build(parent);
    } catch (const std::exception& e) {
        EngineLog::write("ENGINE: template \"" + std::string(path) + "\" failed: " + e.what());
        return nullptr;
    }
}

// The entry at `path`, or `none` and a log line.
template <class Map, class Value> Value Resources::lookUp(const Map& table, std::string_view kind,
                                                            std::string_view path, Value none) {
    const auto found = table.find(path);
    if (found == table.end()) {
        logMissing(kind, path);
        return none;
    }
    return found->second;
}

std::optional<Material> Resources::loadMaterial(std::string_view path) {
    return lookUp(materials, "material", path, std::optional<Material>());
}

Sprite Resources::loadTexture(std::string_view path) { return lookUp(textures, "texture", path, Sprite()); }

std::shared_ptr<const AudioClip> Resources::loadAudioClip(std::string_view path) {
    return lookUp(clips, "audio clip", path, std::shared_ptr<const AudioClip>());
}

void Resources::reset() { overrides.clear(); }

}  // namespace orbavel
