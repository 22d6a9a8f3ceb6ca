/*
 * Resolves material ids to visuals, textures and materials through the class-wide templates and
 * the path lookups. wake fills that state and reset empties it; createPlanetUi fills it on demand
 * from the game's own templates. An id is tried as a named template first, then as a premium
 * picture on the textured sphere, and otherwise as a material on the plain sphere.
 */
#include "simulation/PlanetsMaterials.h"

#include <cmath>

#include "common/GameConfigConstants.h"
#include "engine/GameObject.h"
#include "engine/Holders.h"
#include "engine/Random.h"
#include "engine/render/MeshRenderer.h"
#include "simulation/GameSceneArt.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&PlanetsMaterials::reset);
constexpr int PLANET_SKINS_FREE = 8;  // "PLANET_1" ... "PLANET_8"
constexpr int PREMIUM_TEXTURES = 9;   // "texture_premium_1" ... "texture_premium_9"

std::string pathOf(std::string_view folder, std::string_view name) { return std::string(folder) + std::string(name); }

// An unset plainTemplate is the sign that the catalogue has not been started. A wake whose plain
// template is empty therefore gets overwritten by the game's own set at the next createPlanetUi.
void ensureCatalogue() {
    if (!PlanetsMaterials::plainTemplate) PlanetsMaterials::wake(GameSceneArt::templates());
}
}  // namespace

void PlanetsMaterials::wake(const Templates& sceneTemplates) {
    templates.clear();
    templates.emplace("ASTEROID", sceneTemplates.asteroid);
    templates.emplace("SUN", sceneTemplates.sun);
    templates.emplace(std::string(EARTH), sceneTemplates.earth);
    plainTemplate = sceneTemplates.plain;
    texturedSphereTemplate = sceneTemplates.texturedSphere;
    allSkins.clear();
    // The order of insertion is the order offered: premium pictures, the earth, the free skins,
    // the asteroid. SUN has a template but is not in this list.
    for (int k = 1; k <= PREMIUM_TEXTURES; ++k) allSkins.push_back(std::string(PREMIUM_TEXTURE_PREFIX) + std::to_string(k));
    allSkins.emplace_back(EARTH);
    for (int k = 1; k <= PLANET_SKINS_FREE; ++k)
        allSkins.push_back(std::string(PLANET_FREE_MATERIAL_PREFIX) + std::to_string(k));
    allSkins.emplace_back("ASTEROID");
}

void PlanetsMaterials::reset() {
    templates.clear();
    plainTemplate = nullptr;
    texturedSphereTemplate = nullptr;
    allSkins.clear();
}

GameObject* PlanetsMaterials::createPlanetUi(const std::optional<std::string>& materialId) {
    ensureCatalogue();
    const std::string id = materialId.value_or(getDefaultMaterialId());
    // Exact ids must be looked up before the prefix test, because "texture_premium_earth" also
    // starts with the premium prefix and would otherwise become a picture on the textured sphere.
    if (const auto found = templates.find(id); found != templates.end())
        return found->second ? found->second() : nullptr;
    if (id.starts_with(PREMIUM_TEXTURE_PREFIX)) {
        GameObject* visual = texturedSphereTemplate ? texturedSphereTemplate() : nullptr;
        if (visual == nullptr) return nullptr;
        auto* mesh = visual->getComponentInChildren<MeshRenderer>(true);
        // A missing picture clears the texture name, and the visual is still returned.
        if (mesh != nullptr && !mesh->materials.empty()) mesh->materials[0].mainTexture = loadGameSpecificTexture(id).value_or("");
        return visual;
    }
    GameObject* visual = plainTemplate ? plainTemplate() : nullptr;
    if (visual == nullptr) return nullptr;
    std::optional<Material> look = loadGameSpecificMaterial(id);
    // An unknown id falls back to the look of PLANET_1; if that is missing too, the template keeps
    // its own second material.
    if (!look) look = loadGameSpecificMaterial(getDefaultMaterialId());
    auto* mesh = visual->getComponentInChildren<MeshRenderer>(true);
    if (look && mesh != nullptr && mesh->materials.size() > 1) mesh->materials[1] = *look;
    return visual;
}

// For example, a draw of 0.5 gives 3.5, which rounds to the even 4 and yields "PLANET_5".
std::string PlanetsMaterials::getRandomPlanetMaterialId() {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const int k = static_cast<int>(std::nearbyint(Random::value() * static_cast<float>(PLANET_SKINS_FREE - 1))) + 1;
    return std::string(PLANET_FREE_MATERIAL_PREFIX) + std::to_string(k);
}

// The earth is refused by the same prefix as the pictures. No id gives false, even though
// createPlanetUi shows the default skin for it.
bool PlanetsMaterials::isPlanetColorSupported(const std::optional<std::string>& materialId) {
    if (!materialId) return false;
    return !std::string_view(*materialId).starts_with(PREMIUM_TEXTURE_PREFIX);
}

std::optional<std::string> PlanetsMaterials::loadGameSpecificTexture(std::string_view name) {
    std::string path = pathOf(IMAGES_PATH, name);
    if (!GameSceneArt::hasPicture(path)) return std::nullopt;
    return path;
}

std::optional<Material> PlanetsMaterials::loadGameSpecificMaterial(std::string_view name) {
    return GameSceneArt::material(pathOf(MATERIALS_PATH, name));
}

std::optional<std::string> PlanetsMaterials::getSkinSpriteForId(std::string_view skinId) {
    std::string path = pathOf(GAME_CONFIG_IMAGES_PATH, skinId);
    if (!GameSceneArt::hasPicture(path)) return std::nullopt;
    return path;
}

// The result can still be none, when the default skybox material is missing as well.
std::optional<Material> PlanetsMaterials::getSkyboxMaterial(std::string_view skyboxId) {
    if (auto sky = loadGameSpecificMaterial(skyboxId)) return sky;
    return loadGameSpecificMaterial(GameConfigConstants::SkinsDefaultSkinId);
}

}  // namespace orbavel
