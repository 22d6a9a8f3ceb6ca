#pragma once
// Reads what the scene shows into a RenderFrame in one pass over the render components of each
// type (no walk of the scene tree): the main camera, the sky, every drawn sphere, the suns as
// lights, merge flashes, trails and lines of live objects. No GL here, so it is tested headless.
// The frame's arrays and the table of look pictures are kept between frames.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "desktop/RenderFrame.h"

namespace orbavel::desktop {

class SceneGatherer {
public:
    const RenderFrame& gather();
    const RenderFrame& frame() const { return current; }

private:
    // Consecutive bodies mostly share their looks: the last picture of each material place is
    // taken again without a lookup.
    struct LastPicture {
        std::string id;
        int layer = -1;
    };
    int pictureLayer(std::string_view pictureId, LastPicture& last);

    RenderFrame current;
    std::unordered_map<std::string, int> layers;  // look name (last path segment) -> layer
    std::unordered_map<std::uint64_t, float> lightRanges, changingLights;  // lights above rest: last range
    LastPicture lastBase, lastOverlay;
};

}  // namespace orbavel::desktop
