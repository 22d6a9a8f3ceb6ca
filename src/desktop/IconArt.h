#pragma once
// The interface's own icons, painted from their names: white shapes on a clear ground that the
// Image's colour tints. Names are those UiKit's `icon` takes ("pause", "save", ...).
#include <optional>
#include <string_view>

#include "desktop/SurfaceArt.h"

namespace orbavel::desktop {

std::optional<RgbaImage> makeUiIcon(std::string_view name, int size = 64);

}  // namespace orbavel::desktop
