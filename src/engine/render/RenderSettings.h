#pragma once
// RenderSettings: what the scene shows behind and around its objects, class-wide like the rest of
// the game's screen state. A screen sets them when it starts.
#include <string>

#include "engine/Holders.h"
#include "engine/Math.h"

namespace orbavel {

class RenderSettings {
public:
    RenderSettings() = delete;
    static inline std::string skybox;                       // sky id ("skybox_default"); empty: clear colour only
    static inline Color ambientLight{0.08f, 0.08f, 0.1f, 1.0f};
    static inline Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    static void reset() {
        skybox.clear();
        ambientLight = {0.08f, 0.08f, 0.1f, 1.0f};
        clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    }

private:
    // Registered from the header: the class has no code in a .cpp whose use would link a registration there.
    static inline const bool registered = Holders::add(&reset);
};

}  // namespace orbavel
