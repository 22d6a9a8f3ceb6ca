#pragma once
// Resources: what the game loads by resource path ("CoreImportAlways/Prefabs/Toast").
//   Resources::addTemplate("CoreImportAlways/Prefabs/Toast", [](GameObject* parent) -> GameObject& {...});
//   GameObject* toast = Resources::instantiate("CoreImportAlways/Prefabs/Toast", &canvas);
// Templates build object trees; materials, textures and audio clips are shared data. A path
// that names nothing of the asked kind yields none and one log line, and the game skips the step.
// add... registrations last for the process (the game makes them at start-up); override...
// replaces one until the next reset, for tests.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/AudioClip.h"
#include "engine/Texture.h"
#include "engine/render/Material.h"

namespace orbavel {

class GameObject;

class Resources {
public:
    Resources() = delete;
    using Template = std::function<GameObject&(GameObject* parent)>;

    static void addTemplate(std::string path, Template build);
    static void addMaterial(std::string path, Material material);
    static void addTexture(std::string path, Texture texture);
    static void addAudioClip(std::string path, AudioClip clip);
    static void overrideTemplate(std::string path, Template build);

    static bool hasTemplate(std::string_view path);
    // A fresh copy of the template's tree under `parent` (a root when null).
    static GameObject* instantiate(std::string_view path, GameObject* parent = nullptr);
    static std::optional<Material> loadMaterial(std::string_view path);
    static Sprite loadTexture(std::string_view path);
    static std::shared_ptr<const AudioClip> loadAudioClip(std::string_view path);

    static void reset();  // drops the overrides

private:
    template <class Map, class Value>
    static Value lookUp(const Map& table, std::string_view kind, std::string_view path, Value none);
    template <class T> using Table = std::map<std::string, T, std::less<>>;
    static inline Table<Template> templates;
    static inline Table<Template> overrides;
    static inline Table<Material> materials;
    static inline Table<Sprite> textures;
    static inline Table<std::shared_ptr<const AudioClip>> clips;
};

}  // namespace orbavel
