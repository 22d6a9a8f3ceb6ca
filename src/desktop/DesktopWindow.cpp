#include "desktop/DesktopWindow.h"

#include <epoxy/gl.h>

#include <cstring>
#include <stdexcept>

namespace orbavel::desktop {

namespace {
std::runtime_error sdlFailure(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }
}  // namespace

DesktopWindow::DesktopWindow(const WindowOptions& windowOptions) : options(windowOptions) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw sdlFailure("cannot start SDL video");
    // Smooth body edges on real displays where the driver offers multisampling. Headless runs on
    // the software renderer skip it: it doubles their drawing time for edges no one sees.
    const char* driver = SDL_GetCurrentVideoDriver();
    headless = driver != nullptr && std::strcmp(driver, "offscreen") == 0;
    if (!(headless ? open(0) : open(MULTISAMPLES) || open(0))) {
        const std::runtime_error failure = sdlFailure(options.dialect == GlslDialect::Gles3
                                                          ? "cannot create an OpenGL ES 3.0 context"
                                                          : "cannot create an OpenGL 3.3 core context");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw failure;
    }
    SDL_GL_SetSwapInterval(1);
}

bool DesktopWindow::open(int samples) {
    const bool es = options.dialect == GlslDialect::Gles3;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (window == nullptr) return false;
    context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    return true;
}

DesktopWindow::~DesktopWindow() {
    waitUntilDrawn(previousFrame);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int DesktopWindow::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return w;
}

int DesktopWindow::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return h;
}

void DesktopWindow::swap() {
    SDL_GL_SwapWindow(window);
    // A swap need not wait for drawing (a headless surface's swap does nothing), and a software
    // driver then keeps every frame not yet drawn in memory: one frame may be in flight, not more.
    const GLsync justSubmitted = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    waitUntilDrawn(previousFrame);
    previousFrame = justSubmitted;
}

void DesktopWindow::waitUntilDrawn(GLsync& frame) {
    if (frame == nullptr) return;
    constexpr GLuint64 ONE_SECOND = 1'000'000'000;
    GLenum result = GL_TIMEOUT_EXPIRED;
    while (result == GL_TIMEOUT_EXPIRED) result = glClientWaitSync(frame, GL_SYNC_FLUSH_COMMANDS_BIT, ONE_SECOND);
    glDeleteSync(frame);
    frame = nullptr;
}

}  // namespace orbavel::desktop
