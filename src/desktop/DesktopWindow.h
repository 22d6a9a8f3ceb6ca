#pragma once
// The SDL window and its OpenGL context: 3.3 core on desktops, ES 3.0 where asked (the shaders
// compile for both). Under SDL_VIDEODRIVER=offscreen the same code gets a real context on Mesa.
#include <SDL.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "desktop/GlslDialect.h"

namespace orbavel::desktop {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Orbavel";
    GlslDialect dialect = GlslDialect::Gl33Core;
};

class DesktopWindow {
public:
    // Throws std::runtime_error with SDL's reason when no window or context can be made.
    explicit DesktopWindow(const WindowOptions& options);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Size of the drawable in pixels (differs from the window size on high-density screens).
    int drawableWidth() const;
    int drawableHeight() const;
    GlslDialect dialect() const { return options.dialect; }
    // Drawn by SDL's offscreen driver: no display, a software renderer.
    bool isHeadless() const { return headless; }
    SDL_Window* handle() const { return window; }
    // Shows the frame once the one before it is drawn, so frames never pile up in the driver.
    void swap();

private:
    static constexpr int MULTISAMPLES = 4;
    bool open(int samples);  // window and context with that many samples per pixel (0: none)
    static void waitUntilDrawn(GLsync& frame);

    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLsync previousFrame = nullptr;
    bool headless = false;  // the last swapped frame, possibly still being drawn
};

}  // namespace orbavel::desktop
