#include <gtest/gtest.h>

#include <array>

#include "HeadlessGl.h"
#include "desktop/SceneRenderer.h"
#include "support/OrbavelTest.h"

namespace orbavel::desktop {
namespace {

class FramePacingTest : public orbavel::testing::OrbavelTest {};

// A body filling the view: enough drawing per frame that a software driver lags behind the caller.
RenderFrame screenFillingBody() {
    RenderFrame frame;
    frame.skyboxId = "skybox_default";
    frame.camera.position = {0.0f, 0.0f, -100.0f};
    SphereDraw body;
    body.scale = glm::vec3(150.0f);
    body.baseColor = {0.4f, 0.6f, 0.9f, 1.0f};
    body.overlayColor = {1.0f, 1.0f, 1.0f, 1.0f};
    body.overlayPicture = 0;
    frame.pictures = {"PLANET_1"};
    frame.spheres.push_back(body);
    return frame;
}

// A headless swap does nothing by itself; frames the driver had not drawn yet piled up in memory
// (half a megabyte per frame). After each swap the frame before it must be fully drawn.
TEST_F(FramePacingTest, SwapLeavesAtMostOneFrameInFlight) {
    constexpr int WIDTH = 1280, HEIGHT = 720, FRAMES = 30;
    auto window = orbavel::testing::openHeadlessWindow(WIDTH, HEIGHT);
    GlTextures textures;
    SceneRenderer scene(window->dialect(), textures, 0);
    const RenderFrame frame = screenFillingBody();
    std::array<GLuint, 2> drawn{};  // one query per frame, alternating: this frame's and the one before
    glGenQueries(2, drawn.data());
    for (int i = 0; i < FRAMES; ++i) {
        const GLuint thisFrame = drawn[i % 2];
        glBeginQuery(GL_ANY_SAMPLES_PASSED, thisFrame);
        scene.draw(frame, WIDTH, HEIGHT);
        glEndQuery(GL_ANY_SAMPLES_PASSED);
        window->swap();
        if (i == 0) continue;
        GLuint available = GL_FALSE;
        glGetQueryObjectuiv(drawn[(i + 1) % 2], GL_QUERY_RESULT_AVAILABLE, &available);
        ASSERT_EQ(available, static_cast<GLuint>(GL_TRUE)) << "frame " << i - 1 << " still queued after swap " << i;
    }
    glDeleteQueries(2, drawn.data());
}

}  // namespace
}  // namespace orbavel::desktop
