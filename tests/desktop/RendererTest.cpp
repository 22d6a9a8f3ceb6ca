#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "FrameCheck.h"
#include "HeadlessGl.h"
#include "desktop/DesktopScreenReadback.h"
#include "desktop/FrameReadback.h"
#include "desktop/SceneRenderer.h"
#include "desktop/UiRenderer.h"
#include "engine/Display.h"
#include "support/OrbavelTest.h"

namespace orbavel::desktop {
namespace {

using orbavel::testing::brightPixels;
using orbavel::testing::distinctColours;

class RendererTest : public orbavel::testing::OrbavelTest {};

RenderFrame sunAndPlanet() {
    RenderFrame frame;
    frame.skyboxId = "skybox_default";
    frame.camera.position = {0.0f, 0.0f, -100.0f};  // looks along +z at the origin
    SphereDraw planet;
    planet.model = glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 0.0f}), glm::vec3(40.0f));
    planet.base.color = {0.9f, 0.3f, 0.2f, 1.0f};
    planet.overlay = SurfaceLayer{{1.0f, 1.0f, 1.0f, 1.0f}, "PLANET_1"};
    frame.spheres.push_back(planet);
    frame.lights.push_back({{-60.0f, 40.0f, -40.0f}, {1.0f, 1.0f, 0.9f}, 300.0f, 1.5f});
    TrailDraw trail;
    for (int i = 0; i < 20; ++i) {
        trail.points.push_back({-60.0f + 6.0f * i, -35.0f, 0.0f});
        trail.widths.push_back(4.0f);
        trail.opacities.push_back(i / 19.0f);
    }
    trail.color = {0.2f, 1.0f, 0.3f, 1.0f};
    frame.trails.push_back(trail);
    return frame;
}

// Every shader is written once and must build as GLSL 3.30 core and as GLSL ES 3.00.
TEST_F(RendererTest, ShadersBuildForDesktopAndEmbeddedGl) {
    for (GlslDialect dialect : {GlslDialect::Gl33Core, GlslDialect::Gles3}) {
        SCOPED_TRACE(dialect == GlslDialect::Gles3 ? "GLSL ES 3.00" : "GLSL 3.30 core");
        auto window = orbavel::testing::openHeadlessWindow(64, 64, dialect);
        GlTextures textures;
        EXPECT_NO_THROW(SceneRenderer(dialect, textures));
        EXPECT_NO_THROW(UiRenderer(dialect, textures, nullptr));
    }
}

TEST_F(RendererTest, DrawsShadedSphereOverSkyWithTrailAndText) {
    auto window = orbavel::testing::openHeadlessWindow(320, 240);
    GlTextures textures;
    SceneRenderer scene(window->dialect(), textures);
    auto font = FontAtlas::loadDefault();
    ASSERT_NE(font, nullptr) << "the DejaVu font (fonts-dejavu-core) is needed";
    UiRenderer ui(window->dialect(), textures, font.get());
    scene.draw(sunAndPlanet(), 320, 240);
    UiText label;
    label.text = "Orbavel";
    label.pixelSize = 28;
    label.box = {{0.0f, 200.0f}, {320.0f, 40.0f}, TextAlign::Center, TextVerticalAlign::Middle};
    ui.draw({label}, 320, 240);
    const RgbImage frame = readFrame(320, 240);

    // The sphere (radius 20 at distance 100, 60 degree view): lit and shaded, so many colours.
    EXPECT_GT(distinctColours(frame, {140, 100, 40, 40}), 200);
    const Rgb centre = pixelAt(frame, 160, 120);
    EXPECT_GT(centre.r, centre.b) << "the red mass colour shows through the look";
    // The sky is dark with stars, not one flat colour.
    EXPECT_GT(distinctColours(frame, {0, 60, 60, 120}), 10);
    // The green trail runs under the sphere: y = -35 at distance 100 is row 120 + 35 / tan(30°) / 100 * 120.
    const Rgb onTrail = pixelAt(frame, 160, 193);
    EXPECT_GT(onTrail.g, 100);
    EXPECT_GT(onTrail.g, onTrail.r + 40);
    // Text: white glyph pixels in the label band, far more than stars give a band of plain sky.
    EXPECT_GT(brightPixels(frame, {100, 5, 120, 30}), brightPixels(frame, {100, 45, 120, 30}) + 40);
}

TEST_F(RendererTest, ClippedInterfaceItemsStayInsideTheirMask) {
    auto window = orbavel::testing::openHeadlessWindow(80, 40);
    GlTextures textures;
    UiRenderer ui(window->dialect(), textures, nullptr);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ui.draw({UiQuad{{0.0f, 0.0f, 80.0f, 40.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, 0.0f, nullptr, glm::vec4(0.0f, 0.0f, 40.0f, 40.0f)},
             UiQuad{{60.0f, 0.0f, 20.0f, 40.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, 0.0f, nullptr, std::nullopt}},
            80, 40);
    const RgbImage frame = readFrame(80, 40);
    EXPECT_EQ(pixelAt(frame, 10, 20), (Rgb{0, 255, 0}));
    EXPECT_EQ(pixelAt(frame, 50, 20), (Rgb{0, 0, 0})) << "outside the mask";
    EXPECT_EQ(pixelAt(frame, 70, 20), (Rgb{0, 0, 255})) << "an unclipped item after a clipped one";
}

// The game's screenshots read the screen through the platform service: the same picture, top row first.
TEST_F(RendererTest, ScreenReadbackServiceReturnsTheDrawnFrame) {
    auto window = orbavel::testing::openHeadlessWindow(96, 64);
    Display::setSize(96, 64);
    GlTextures textures;
    UiRenderer ui(window->dialect(), textures, nullptr);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ui.draw({UiQuad{{0.0f, 48.0f, 96.0f, 16.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, 0.0f, nullptr, std::nullopt}}, 96, 64);  // a red top band
    const RgbImage screen = DesktopScreenReadback().readScreen();
    ASSERT_EQ(screen.width, 96);
    ASSERT_EQ(screen.height, 64);
    ASSERT_EQ(screen.pixels.size(), 96u * 64u * 3u);
    EXPECT_EQ(screen.pixels[0], 255) << "row 0 is the top: red";
    EXPECT_EQ(screen.pixels[2], 0);
    const std::size_t bottom = (63u * 96u) * 3u;
    EXPECT_EQ(screen.pixels[bottom], 0) << "the last row is the blue bottom";
    EXPECT_EQ(screen.pixels[bottom + 2], 255);
}

}  // namespace
}  // namespace orbavel::desktop
