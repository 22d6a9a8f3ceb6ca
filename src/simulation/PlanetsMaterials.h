#pragma once
// PlanetsMaterials: the catalogue of looks. A material id names a visual template, a material or a
// picture; this holder turns an id into a new visual object, lists the skins the player can pick
// and finds skybox materials. Its class-wide state is rebuilt when the simulation scene starts.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/CoreConstants.h"
#include "engine/render/Material.h"

namespace orbavel {

class GameObject;

class PlanetsMaterials {
public:
    PlanetsMaterials() = delete;

    static constexpr std::string_view EARTH = "texture_premium_earth";
    static constexpr std::string_view PLANET_FREE_MATERIAL_PREFIX = "PLANET_";
    static constexpr std::string_view PREMIUM_TEXTURE_PREFIX = "texture_premium_";
    static constexpr std::string_view MATERIALS_PATH = "GameOnly/Scenes/GameScene/Materials/";
    static constexpr std::string_view IMAGES_PATH = "GameOnly/Scenes/GameScene/Images/";
    static constexpr std::string_view GAME_CONFIG_IMAGES_PATH = CoreConstants::GAME_CONFIG_IMAGES_PATH;

    // Builds a new visual object tree; none when it cannot.
    using VisualTemplate = std::function<GameObject*()>;
    struct Templates {
        VisualTemplate plain;           // a sphere of at least two materials: mass colour, then the look
        VisualTemplate asteroid;
        VisualTemplate sun;
        VisualTemplate earth;
        VisualTemplate texturedSphere;  // its material's main texture is replaced by the picture
    };

    static inline std::map<std::string, VisualTemplate, std::less<>> templates;  // id -> template
    static inline VisualTemplate plainTemplate;
    static inline VisualTemplate texturedSphereTemplate;
    static inline std::vector<std::string> allSkins;  // the looks the options dialog offers, in order

    // Catalogue start: refills the template map, records the two general templates, rebuilds allSkins.
    static void wake(const Templates& sceneTemplates);
    static void reset();

    // A new visual for the look; before any catalogue start the game's own templates serve.
    static GameObject* createPlanetUi(const std::optional<std::string>& materialId);
    // "PLANET_" + k, k from 1 to 8 (1 and 8 half as often: the draw is rounded to the nearest).
    static std::string getRandomPlanetMaterialId();
    static std::string getDefaultMaterialId() { return "PLANET_1"; }
    // Whether the visual's first material takes the mass colour: not for pictures and the earth.
    static bool isPlanetColorSupported(const std::optional<std::string>& materialId);

    // Resources by path: a picture is named by its path, a material is a copy; none when missing.
    static std::optional<std::string> loadGameSpecificTexture(std::string_view name);
    static std::optional<Material> loadGameSpecificMaterial(std::string_view name);
    static std::optional<std::string> getSkinSpriteForId(std::string_view skinId);
    // The skybox's material, or the "skybox_default" one when that skybox does not exist.
    static std::optional<Material> getSkyboxMaterial(std::string_view skyboxId);
};

}  // namespace orbavel
