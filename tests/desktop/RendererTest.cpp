#include <cstddef>

#include <gtest/gtest.h>

#include "FrameCheck.h"
#include "HeadlessGl.h"
#include "desktop/DesktopScreenReadback.h"
#include "desktop/FrameReadback.h"
#include "desktop/SceneGatherer.h"
#include "desktop/SceneRenderer.h"
#include "desktop/SceneShaders.h"
#include "desktop/UiRenderer.h"
#include "engine/Display.h"
#include "shell/PngEncoder.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "support/OrbavelTest.h"

namespace orbavel::desktop {
namespace {

using orbavel::testing::brightPixels;
using orbavel::testing::distinctColours;
using orbavel::testing::Region;

class RendererTest : public orbavel::testing::OrbavelTest {
protected:
    // A camera at (0, 0, -100) looking along +z at the origin, 60 degrees high.
    static void addCamera() {
        GameObject& camera = GameObject::create("Camera");
        camera.addComponent<Camera>().farClipPlane = 10000.0f;
        camera.transform().setPosition({0.0f, 0.0f, -100.0f});
    }
    static MeshRenderer& addBody(const char* name, Vector3 at, float size, Color color, float emission = 0.0f) {
        GameObject& body = GameObject::create(name);
        body.transform().setPosition(at);
        body.transform().setLocalScale(Vector3(size));
        auto& mesh = body.addComponent<MeshRenderer>();
        mesh.materials = {Material{"tint", color, "", emission}};
        return mesh;
    }
    // A headless window with the scene renderer and gatherer of the real program.
    struct Stage {
        Stage(int w, int h) : width(w), height(h), window(orbavel::testing::openHeadlessWindow(w, h)),
                              scene(window->dialect(), textures) {}
        RgbImage render() { return RendererTest::render(width, height, scene, gatherer); }
        int width, height;
        std::unique_ptr<DesktopWindow> window;
        GlTextures textures;
        SceneRenderer scene;
        SceneGatherer gatherer;
    };
    static RgbImage render(int width, int height, SceneRenderer& scene, SceneGatherer& gatherer) {
        World::runFrame();
        scene.draw(gatherer.gather(), width, height);
        RgbImage image = readFrame(width, height);
        if (const char* dump = std::getenv("ORBAVEL_TEST_DUMP")) writePngFile(std::string(dump) + "-" + std::to_string(width) + ".png", image);
        return image;
    }
    static int luminance(Rgb c) { return c.r + c.g + c.b; }
};

// A renderer test's sky or display size must not reach the next test: both reset with every holder.
TEST_F(RendererTest, SkyAndDisplaySizeResetBetweenTests) {
    RenderSettings::skybox = "skybox_default";
    RenderSettings::clearColor = {0.2f, 0.3f, 0.4f, 1.0f};
    Display::setSize(96, 64);
    orbavel::testing::resetAllHolders();
    EXPECT_TRUE(RenderSettings::skybox.empty());
    EXPECT_EQ(RenderSettings::clearColor, Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Display::width(), 1280);
    EXPECT_EQ(Display::height(), 720);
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

// The shaders' arrays are sized by the limits the renderer fills them by, and the holes' block
// lies in memory as LensBlock does.
TEST_F(RendererTest, ShaderArraysFollowTheRenderersLimits) {
    auto window = orbavel::testing::openHeadlessWindow(64, 64);
    auto programId = [](const GlProgram& program) {
        program.use();
        GLint id = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &id);
        return static_cast<GLuint>(id);
    };
    auto uniform = [](GLuint program, const char* name, GLenum property) {
        GLuint index = GL_INVALID_INDEX;
        glGetUniformIndices(program, 1, &name, &index);
        GLint value = -1;
        if (index != GL_INVALID_INDEX) glGetActiveUniformsiv(program, 1, &index, property, &value);
        return value;
    };
    const GlProgram lens = SceneShaders::program(SceneShaders::lens, window->dialect());
    const GLuint lensId = programId(lens);
    const GLuint block = glGetUniformBlockIndex(lensId, "Lenses");
    ASSERT_NE(block, GL_INVALID_INDEX);
    GLint size = 0;
    glGetActiveUniformBlockiv(lensId, block, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
    EXPECT_EQ(size, static_cast<GLint>(sizeof(LensBlock)));
    EXPECT_EQ(uniform(lensId, "uLensHole[0]", GL_UNIFORM_OFFSET), static_cast<GLint>(offsetof(LensBlock, hole)));
    EXPECT_EQ(uniform(lensId, "uLensCircle[0]", GL_UNIFORM_OFFSET), static_cast<GLint>(offsetof(LensBlock, circle)));
    EXPECT_EQ(uniform(lensId, "uLensReach[0]", GL_UNIFORM_OFFSET), static_cast<GLint>(offsetof(LensBlock, reach)));
    EXPECT_EQ(uniform(lensId, "uLensCircle[0]", GL_UNIFORM_SIZE), SceneShaders::MAX_LENSES);
    const GlProgram sphere = SceneShaders::program(SceneShaders::sphere, window->dialect());
    EXPECT_EQ(uniform(programId(sphere), "uLightColor[0]", GL_UNIFORM_SIZE), SceneShaders::MAX_LIGHTS);
}

TEST_F(RendererTest, SunLightsThePlanetsFacingSideAndGlowsBeyondItsDisc) {
    auto window = orbavel::testing::openHeadlessWindow(320, 240);
    GlTextures textures;
    SceneRenderer scene(window->dialect(), textures);
    SceneGatherer gatherer;
    RenderSettings::skybox = "skybox_default";
    addCamera();
    addBody("Planet", {0.0f, 0.0f, 0.0f}, 40.0f, {0.9f, 0.3f, 0.2f, 1.0f});
    addBody("Sun", {-400.0f, 0.0f, 0.0f}, 10.0f, {1.0f, 0.9f, 0.3f, 1.0f}, 1.0f);
    addBody("Far sun", {-40.0f, 45.0f, 0.0f}, 6.0f, {1.0f, 0.8f, 0.4f, 1.0f}, 1.0f);
    const RgbImage frame = render(320, 240, scene, gatherer);

    // The planet (radius 20 at distance 100) is lit from the left: a bright side and a night side.
    const Rgb day = pixelAt(frame, 160 - 30, 120), night = pixelAt(frame, 160 + 30, 120);
    EXPECT_GT(luminance(day), 2 * luminance(night) + 30) << "the terminator";
    EXPECT_GT(day.r, day.b) << "the red mass colour shows";
    EXPECT_GT(distinctColours(frame, {140, 100, 40, 40}), 50) << "shaded, not flat";
    // The small sun at (-40, 45): around its disc of about 3.6 pixels its corona and bloom glow.
    const int sunX = 160 - 83, sunY = 120 - 93;
    EXPECT_GT(luminance(pixelAt(frame, sunX, sunY)), 600) << "white-hot core";
    EXPECT_GT(luminance(pixelAt(frame, sunX + 9, sunY)), luminance(pixelAt(frame, sunX + 60, sunY)) + 40) << "a glow past the disc";
}

TEST_F(RendererTest, WithoutASunAKeyLightStillShowsALitSideAndATerminator) {
    Stage stage(200, 200);
    addCamera();
    addBody("Planet", Vector3(0.0f), 60.0f, {0.3f, 0.7f, 0.9f, 1.0f});
    const RgbImage frame = stage.render();
    // The key light comes from above the camera's right shoulder.
    EXPECT_GT(luminance(pixelAt(frame, 120, 75)), luminance(pixelAt(frame, 80, 125)) + 100);
    EXPECT_GT(luminance(pixelAt(frame, 80, 125)), 20) << "the night side still shows against the sky";
}

// A wide view stretches spheres near its edges into ovals; bodies must stay round wherever they are.
TEST_F(RendererTest, SpheresNearTheEdgeStayRound) {
    Stage stage(640, 240);
    addCamera();
    // 60 degrees high at aspect 8:3: the edge of the view is 57 degrees off the axis at this depth.
    addBody("Edge", {140.0f, 0.0f, 0.0f}, 20.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 1.0f);
    const RgbImage frame = stage.render();
    int left = 640, right = 0, top = 240, bottom = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 640; ++x)
            if (luminance(pixelAt(frame, x, y)) > 700) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_LT(left, right) << "the body is drawn";
    const float wide = static_cast<float>(right - left + 1), high = static_cast<float>(bottom - top + 1);
    EXPECT_NEAR(wide / high, 1.0f, 0.15f) << wide << " x " << high << " pixels";
}

TEST_F(RendererTest, LinesDrawAsSmoothRibbonsAtLeastAPixelWide) {
    Stage stage(200, 200);
    addCamera();
    auto& line = GameObject::create("Path").addComponent<LineRenderer>();
    line.color = {0.2f, 1.0f, 0.3f, 1.0f};
    line.startWidth = line.endWidth = 0.01f;  // far below a pixel: drawn a pixel wide, fainter
    line.setPositions({{-50.0f, -20.0f, 0.0f}, {0.0f, -20.0f, 0.0f}, {50.0f, -20.0f, 0.0f}});
    const RgbImage frame = stage.render();
    // y = -20 at distance 100 lies 20 / tan(30°) / 100 * 100 = 34.6 pixels below the centre.
    int lit = 0, partly = 0;
    for (int y = 128; y < 142; ++y) {
        const Rgb c = pixelAt(frame, 100, y);
        if (c.g > 40) ++lit;
        if (c.g > 5 && c.g < 100) ++partly;
    }
    EXPECT_GE(lit, 1) << "visible although thinner than a pixel";
    EXPECT_LE(lit, 3);
    EXPECT_GE(partly, 1) << "edges are blended, not stair-stepped";
}

// A black hole bends what lies behind it: a straight line passing above it is pushed outwards near
// it and stays where it is far from it; a body in front of the hole is drawn as without the hole.
TEST_F(RendererTest, ABlackHoleBendsTheLineBehindItButNotTheBodyInFront) {
    Stage stage(240, 240);  // no sky: only the lines, the moon and the hole show
    addCamera();
    MeshRenderer& hole = addBody("Hole", Vector3(0.0f), 10.0f, {0.0f, 0.0f, 0.0f, 1.0f});
    hole.materials.push_back(Material{"BLACK_HOLE", Color(1.0f), "x/BLACK_HOLE", 0.0f});
    // Radius 2 at distance 60: 52 pixels right of the hole's centre, well inside its reach.
    addBody("Moon", {15.0f, 0.0f, -40.0f}, 4.0f, {0.9f, 0.9f, 0.9f, 1.0f});
    auto& line = GameObject::create("Line").addComponent<LineRenderer>();
    line.color = {0.2f, 1.0f, 0.3f, 1.0f};
    line.startWidth = line.endWidth = 4.0f;
    // 400 behind the hole, 96.2 up: 40 pixels above the centre (207.8 pixels per unit at depth 1).
    line.setPositions({{-2000.0f, 96.2f, 400.0f}, {0.0f, 96.2f, 400.0f}, {2000.0f, 96.2f, 400.0f}});
    const RgbImage bent = stage.render();
    hole.materials.pop_back();  // the same sphere without the black hole's look: nothing bends
    const RgbImage straight = stage.render();

    // The greenest row above the hole in a column: where the line shows.
    auto lineRow = [](const RgbImage& frame, int x) {
        int best = -1, most = 0;
        for (int y = 0; y < 105; ++y) {
            const Rgb c = pixelAt(frame, x, y);
            if (c.g - c.r > most) most = c.g - c.r, best = y;
        }
        return best;
    };
    EXPECT_NEAR(lineRow(straight, 120), 80, 1);
    EXPECT_NEAR(lineRow(bent, 10), 80, 1) << "far from the hole the line is straight";
    EXPECT_NEAR(lineRow(bent, 230), 80, 1);
    EXPECT_LT(lineRow(bent, 120), 80 - 6) << "above the hole it is bent away from it";
    int moonPixels = 0, changed = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 160; x < 190; ++x) {
            const Rgb before = pixelAt(straight, x, y), after = pixelAt(bent, x, y);
            if (luminance(before) < 30) continue;
            ++moonPixels;
            if (std::abs(luminance(after) - luminance(before)) > 6) ++changed;
        }
    EXPECT_GT(moonPixels, 80) << "the moon is drawn";
    EXPECT_EQ(changed, 0) << "in front of the hole, the moon is not bent";
}

// Trails and points leave no depth, so the hole's distance decides: what passes between it and
// the camera is drawn as without the hole, what passes behind it is bent outwards.
TEST_F(RendererTest, LinesAndPointsInFrontOfABlackHoleStayAsTheyAreThoseBehindBend) {
    Stage stage(240, 240);
    addCamera();
    MeshRenderer& hole = addBody("Hole", Vector3(0.0f), 10.0f, {0.0f, 0.0f, 0.0f, 1.0f});
    hole.materials.push_back(Material{"BLACK_HOLE", Color(1.0f), "x/BLACK_HOLE", 0.0f});
    // 50 from the camera, 12 down: 50 pixels below the hole's centre (207.8 pixels per unit at
    // depth 1), within its reach of 83 pixels and clear of its glow.
    auto& front = GameObject::create("Front").addComponent<LineRenderer>();
    front.color = {0.2f, 0.4f, 1.0f, 1.0f};
    front.startWidth = front.endWidth = 0.4f;
    // One long segment: its ends lie farther from the camera than the hole, its middle nearer.
    front.setPositions({{-2000.0f, -12.03f, -50.0f}, {2000.0f, -12.03f, -50.0f}});
    // Bodies under a pixel, drawn as points: 42 pixels down and right of the centre in front,
    // 40 pixels left of it behind.
    addBody("Near", {7.22f, -7.22f, -50.0f}, 0.2f, {1.0f, 1.0f, 1.0f, 1.0f});
    addBody("Far", {-96.2f, 0.0f, 400.0f}, 2.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    const RgbImage bent = stage.render();
    hole.materials.pop_back();
    const RgbImage straight = stage.render();

    int linePixels = 0, changed = 0;
    for (int y = 160; y < 181; ++y)
        for (int x = 40; x < 200; ++x) {
            const Rgb before = pixelAt(straight, x, y), after = pixelAt(bent, x, y);
            if (before.b < 20) continue;
            ++linePixels;
            if (after.r != before.r || after.g != before.g || after.b != before.b) ++changed;
        }
    EXPECT_GT(linePixels, 160) << "the line in front is drawn across the hole's reach";
    EXPECT_EQ(changed, 0) << "the line in front is drawn as without the hole";
    // The brightest pixel of a box: where a point shows.
    auto brightest = [](const RgbImage& frame, Region r) {
        std::pair<int, int> at{-1, -1};
        int most = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                if (const int l = luminance(pixelAt(frame, x, y)); l > most) most = l, at = {x, y};
        return at;
    };
    const auto nearBefore = brightest(straight, {135, 135, 30, 30}), nearAfter = brightest(bent, {135, 135, 30, 30});
    EXPECT_NEAR(nearBefore.first, 150, 2);
    EXPECT_NEAR(nearBefore.second, 150, 2);
    EXPECT_EQ(nearAfter, nearBefore) << "the point in front is not moved";
    EXPECT_EQ(luminance(pixelAt(bent, nearAfter.first, nearAfter.second)), luminance(pixelAt(straight, nearBefore.first, nearBefore.second)));
    const auto farBefore = brightest(straight, {40, 105, 60, 30}), farAfter = brightest(bent, {40, 105, 60, 30});
    EXPECT_NEAR(farBefore.first, 80, 2);
    EXPECT_LT(farAfter.first, farBefore.first - 4) << "the point behind is pushed away from the hole";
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

// Items sharing one draw keep their own colour, picture and rounded corners, and later items stay on top.
TEST_F(RendererTest, InterfaceItemsKeepTheirLookAndOrderWhenDrawnTogether) {
    auto window = orbavel::testing::openHeadlessWindow(100, 40);
    GlTextures textures;
    UiRenderer ui(window->dialect(), textures, nullptr);
    const auto picture = [](const char* id, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        Texture texture{id, 2, 2, {}};
        for (int i = 0; i < 4; ++i) texture.rgba.insert(texture.rgba.end(), {r, g, b, 255});
        return std::make_shared<const Texture>(std::move(texture));
    };
    const Sprite red = picture("TestRed", 255, 0, 0), blue = picture("TestBlue", 0, 0, 255);
    const auto quad = [](glm::vec4 rect, glm::vec4 color, float radius, Sprite sprite) {
        return UiQuad{rect, color, radius, std::move(sprite), std::nullopt};
    };
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ui.draw({quad({0.0f, 0.0f, 100.0f, 40.0f}, glm::vec4(1.0f), 0.0f, red),
             quad({20.0f, 0.0f, 40.0f, 40.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, 0.0f, nullptr),
             quad({40.0f, 0.0f, 10.0f, 40.0f}, glm::vec4(1.0f), 0.0f, blue),
             quad({70.0f, 0.0f, 30.0f, 40.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 12.0f, nullptr),
             quad({45.0f, 10.0f, 10.0f, 10.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, red)},
            100, 40);
    const RgbImage frame = readFrame(100, 40);
    EXPECT_EQ(pixelAt(frame, 10, 20), (Rgb{255, 0, 0})) << "the first picture";
    EXPECT_EQ(pixelAt(frame, 30, 20), (Rgb{0, 255, 0})) << "a flat item over it";
    EXPECT_EQ(pixelAt(frame, 42, 30), (Rgb{0, 0, 255})) << "another picture over that";
    EXPECT_EQ(pixelAt(frame, 48, 25), (Rgb{255, 0, 0})) << "the first picture again, last and on top";
    EXPECT_EQ(pixelAt(frame, 85, 20), (Rgb{255, 255, 255})) << "a rounded item's middle";
    EXPECT_EQ(pixelAt(frame, 71, 1), (Rgb{255, 0, 0})) << "its rounded corner shows what lies below";
}

TEST_F(RendererTest, TextDrawsOverTheScene) {
    auto window = orbavel::testing::openHeadlessWindow(320, 240);
    GlTextures textures;
    SceneRenderer scene(window->dialect(), textures);
    SceneGatherer gatherer;
    auto font = FontAtlas::loadDefault();
    ASSERT_NE(font, nullptr) << "the DejaVu font (fonts-dejavu-core) is needed";
    UiRenderer ui(window->dialect(), textures, font.get());
    RenderSettings::skybox = "skybox_default";
    addCamera();
    World::runFrame();
    scene.draw(gatherer.gather(), 320, 240);
    UiText label;
    label.text = "Orbavel";
    label.pixelSize = 28;
    label.box = {{0.0f, 200.0f}, {320.0f, 40.0f}, TextAlign::Center, TextVerticalAlign::Middle};
    ui.draw({label}, 320, 240);
    const RgbImage frame = readFrame(320, 240);
    EXPECT_GT(distinctColours(frame, {0, 60, 60, 120}), 10) << "a sky of stars, not one flat colour";
    EXPECT_GT(brightPixels(frame, {100, 5, 120, 30}), brightPixels(frame, {100, 45, 120, 30}) + 40);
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
