#pragma once
// The simulation scene's start: the profile's current system, or the default system of the engine
// chosen in the settings, is normalised and becomes the bodies, camera, sky and engine on screen.
#include <functional>
#include <string_view>

namespace orbavel::CoreConstants {
inline constexpr std::string_view GameCannotBeLoadedText = "loading saved game failed";
}  // namespace orbavel::CoreConstants

namespace orbavel {

class SceneStart {
public:
    SceneStart() = delete;

    // The toast service (ToastMessagesManager::setTextToDisplay), installed by the scene layer;
    // none shows nothing.
    static inline std::function<void(std::string_view)> toastHandler;

    // Makes initPlanets the model's scene start; the screen that builds the simulation scene calls
    // this before the model's first frame.
    static void install();
    static void initPlanets();

    static void reset() { toastHandler = nullptr; }
};

}  // namespace orbavel
