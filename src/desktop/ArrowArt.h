#pragma once
// The Add menu's launch arrow ("UI_ARROW"), painted in code: a slingshot arrow pointing along +x,
// a tapering shaft that brightens towards a swept-back head, a dark outline so it reads over suns
// and sky alike. The game stretches it with the drag; only its middle stretches, so the tail and
// the head keep their shape at any length (UiRenderer draws it in three pieces).
#include <optional>
#include <string_view>

#include "desktop/SurfaceArt.h"

namespace orbavel::desktop {

// Shares of a picture's width that keep their proportions when it is drawn longer.
struct StretchEnds {
    float start = 0.0f;
    float end = 0.0f;
    float aspect = 1.0f;  // the picture's width over its height
};

struct StretchPicture {
    RgbaImage image;      // rows from the top
    StretchEnds ends;
};

inline constexpr std::string_view LAUNCH_ARROW = "UI_ARROW";

// The picture of a stretching interface element by its id, or none for any other id.
std::optional<StretchPicture> makeStretchPicture(std::string_view id);

}  // namespace orbavel::desktop
