#pragma once
// Tests that need a GL context get one from SDL's offscreen driver (no X server), unless the
// environment already chose a video driver.
#include <cstdlib>
#include <memory>

#include "desktop/DesktopWindow.h"

namespace orbavel::testing {

inline std::unique_ptr<desktop::DesktopWindow> openHeadlessWindow(int width, int height,
                                                                  desktop::GlslDialect dialect = desktop::GlslDialect::Gl33Core) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    desktop::WindowOptions options;
    options.width = width;
    options.height = height;
    options.dialect = dialect;
    return std::make_unique<desktop::DesktopWindow>(options);
}

}  // namespace orbavel::testing
