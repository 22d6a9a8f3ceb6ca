#pragma once
// Reads what the scene shows into a RenderFrame in one pass over the render components of each
// type (no walk of the scene tree): the main camera, the sky, every drawn sphere, the suns as
// lights, merge flashes, trails and lines of live objects. No GL here, so it is tested headless.
// The frame's arrays and the table of look pictures are kept between frames.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
    void gatherSpheres(RenderFrame& frame);
    void gatherFlashes(RenderFrame& frame);
    void gatherRibbons(RenderFrame& frame);

    // A light's range at the last gathering, by the light's object slot.
    struct LastRange {
        std::uint32_t generation = 0;
        float range = 0.0f;
    };

    RenderFrame current;
    std::unordered_map<std::string, int> layers;  // look name (last path segment) -> layer
    std::vector<LastRange> rangeBySlot;
    LastPicture lastBase, lastOverlay;
};

}  // namespace orbavel::desktop
