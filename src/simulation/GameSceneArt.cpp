/*
 * Supplies the art for bodies and skies: factories that build sphere objects, a lookup that turns
 * a material path into a Material, and a test for known picture paths. The sets of known ids and
 * paths are built on first use and only read afterwards. No image is loaded here; materials carry
 * their textures as path names.
 */
#include "simulation/GameSceneArt.h"

#include <set>
#include <string>

#include "engine/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace orbavel::GameSceneArt {

namespace {
using Paths = std::set<std::string, std::less<>>;

std::string materialPath(std::string_view id) { return std::string(PlanetsMaterials::MATERIALS_PATH) + std::string(id); }
std::string imagePath(std::string_view id) { return std::string(PlanetsMaterials::IMAGES_PATH) + std::string(id); }

// Holds bare ids without the folder prefix, unlike pictures, which holds whole paths. The
// transparent comparator of Paths lets both be searched with a string_view without building a
// string.
const Paths& materialIds() {
    static const Paths ids = [] {
        Paths set{"BLACK_HOLE", "skybox_default"};
        for (int k = 1; k <= 8; ++k) set.insert("PLANET_" + std::to_string(k));
        for (int k = 1; k <= 5; ++k) set.insert("market_item_skybox" + std::to_string(k));
        return set;
    }();
    return ids;
}

// The premium looks and the Earth are listed under both prefixes, IMAGES_PATH and the sprite
// folder. The PLANET_ pictures and ASTEROID are added under the sprite folder alone.
const Paths& pictures() {
    static const Paths paths = [] {
        Paths set{imagePath(PlanetsMaterials::EARTH)};
        for (int k = 1; k <= 9; ++k) set.insert(imagePath("texture_premium_" + std::to_string(k)));
        const std::string sprites(PlanetsMaterials::GAME_CONFIG_IMAGES_PATH);
        for (int k = 1; k <= 9; ++k) set.insert(sprites + "texture_premium_" + std::to_string(k));
        for (int k = 1; k <= 8; ++k) set.insert(sprites + "PLANET_" + std::to_string(k));
        set.insert(sprites + std::string(PlanetsMaterials::EARTH));
        set.insert(sprites + "ASTEROID");
        return set;
    }();
    return paths;
}

// A sphere visual: one renderer with the given materials, and a point light when asked.
GameObject* sphere(const char* name, std::vector<Material> materials, bool withLight, float lightIntensity = 1.0f) {
    GameObject& visual = GameObject::create(name);
    visual.addComponent<MeshRenderer>().materials = std::move(materials);
    if (withLight) {
        auto& light = visual.addComponent<Light>();
        light.range = 0.0f;
        light.intensity = lightIntensity;
    }
    return &visual;
}

Material look(std::string name, std::string texture, float emission = 0.0f) {
    return Material{std::move(name), Color(1.0f), std::move(texture), emission};
}
}  // namespace

// No object is created here: each entry is a function that builds a fresh visual, with its own
// materials, whenever it is called.
PlanetsMaterials::Templates templates() {
    PlanetsMaterials::Templates t;
    // The first material takes the mass colour; the second, the look, lies over it by its alpha.
    t.plain = [] { return sphere("PlanetUi", {look("PlanetBase", imagePath("rock")), look("PLANET_1", "")}, true); };
    t.asteroid = [] { return sphere("AsteroidUi", {look("ASTEROID", imagePath("ASTEROID"))}, false); };
    // The sun is the one template with emission, and its light has intensity 1.5 where the plain
    // planet and the Earth keep the default of 1.
    t.sun = [] { return sphere("SunUi", {look("SUN", imagePath("SUN"), 1.0f)}, true, 1.5f); };
    t.earth = [] {
        return sphere("EarthUi", {look(std::string(PlanetsMaterials::EARTH), imagePath(PlanetsMaterials::EARTH))}, true);
    };
    t.texturedSphere = [] { return sphere("TexturedPlanetUi", {look("TexturedPlanet", "")}, false); };
    return t;
}

std::optional<Material> material(std::string_view path) {
    // The prefix is checked before it is cut off, so a path from another folder, or one shorter
    // than the prefix, gives none and never reaches substr.
    if (!path.starts_with(PlanetsMaterials::MATERIALS_PATH)) return std::nullopt;
    const std::string_view id = path.substr(PlanetsMaterials::MATERIALS_PATH.size());
    if (materialIds().find(id) == materialIds().end()) return std::nullopt;
    // The texture is the material's full path, not a picture path. MATERIALS_PATH followed by
    // PLANET_3 gives a material named PLANET_3 whose texture is that whole path, with no emission.
    return look(std::string(id), materialPath(id));
}

// The whole path has to match, prefix included.
bool hasPicture(std::string_view path) { return pictures().find(path) != pictures().end(); }

}  // namespace orbavel::GameSceneArt
