#pragma once
// `orbavel --dump-scene FILE`: the scene at the end of a run as JSON, for black-box tests.
//   {"screen": NAME, "skybox": SKY, "objects": [{"path", "active", "tag", "components", "position", ...}, ...]}
// One entry per object in tree order (roots in creation order, children depth first), inactive
// ones included. "skybox" names the sky drawn behind the scene. "components" holds class names, "position" the world position [x, y, z].
// Interface elements add "rect" [x, y, width, height] (screen pixels, bottom-left origin), and
// where they apply "text", "interactable" (controls), "isOn" (toggles) and "value" (sliders).
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace orbavel {
class Component;
}

namespace orbavel::desktop {

// The class name of a component without its namespace ("TrailRenderer").
std::string componentClassName(const Component& component);

nlohmann::json dumpScene(const std::string& screenName);
// Replaces the file whole; throws TextFileError (a std::runtime_error) when it cannot be written.
void writeSceneDump(const std::filesystem::path& file, const std::string& screenName);

}  // namespace orbavel::desktop
