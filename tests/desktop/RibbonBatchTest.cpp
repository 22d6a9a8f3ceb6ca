#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "FrameCheck.h"
#include "HeadlessGl.h"
#include "desktop/FrameReadback.h"
#include "desktop/SceneGatherer.h"
#include "desktop/SceneRenderer.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "support/OrbavelTest.h"

namespace orbavel::desktop {
namespace {

class RibbonBatchTest : public orbavel::testing::OrbavelTest {
protected:
    static constexpr int SIZE = 160;
    RibbonBatchTest() : window(orbavel::testing::openHeadlessWindow(SIZE, SIZE)), scene(window->dialect(), textures) {}
    void SetUp() override {
        OrbavelTest::SetUp();
        RenderSettings::skybox.clear();
        GameObject& camera = GameObject::create("Camera");
        camera.addComponent<Camera>().farClipPlane = 10000.0f;
        camera.transform().setPosition({0.0f, 0.0f, -100.0f});
    }
    // A comet whose trail lives long enough that nothing fades away while a test runs.
    static TrailRenderer& addComet(Vector3 at) {
        GameObject& comet = GameObject::create("Comet");
        comet.transform().setPosition(at);
        auto& trail = comet.addComponent<TrailRenderer>();
        trail.time = 1000.0f;
        trail.startWidth = trail.endWidth = 1.5f;
        trail.color = {0.3f, 0.9f, 1.0f, 1.0f};
        return trail;
    }
    // Moves each comet a step along its circle (bending every step, so every step is recorded).
    static void moveOnCircles(const std::vector<TrailRenderer*>& comets, int step) {
        for (std::size_t i = 0; i < comets.size(); ++i) {
            const float a = 0.15f * static_cast<float>(step) + static_cast<float>(i);
            comets[i]->transform().setPosition({30.0f * std::cos(a), 30.0f * std::sin(a), 10.0f * static_cast<float>(i)});
        }
    }
    RgbImage render() {
        World::runFrame();
        scene.draw(gatherer.gather(), SIZE, SIZE);
        return readFrame(SIZE, SIZE);
    }
    std::size_t uploaded() const { return scene.ribbons().pointsUploadedLastFrame(); }

    std::unique_ptr<DesktopWindow> window;
    GlTextures textures;
    SceneRenderer scene;
    SceneGatherer gatherer;
};

TEST_F(RibbonBatchTest, AFrameUploadsOnlyThePointsRecordedSinceTheLastOne) {
    std::vector<TrailRenderer*> comets;
    for (int i = 0; i < 3; ++i) comets.push_back(&addComet(Vector3(0.0f)));
    std::vector<std::uint64_t> ends(comets.size(), 0);
    for (int step = 0; step < 12; ++step) {
        SCOPED_TRACE(::testing::Message() << "frame " << step);
        moveOnCircles(comets, step);
        render();
        std::size_t recorded = 0;
        for (std::size_t i = 0; i < comets.size(); ++i) {
            recorded += comets[i]->endSequence() - ends[i];
            ends[i] = comets[i]->endSequence();
        }
        EXPECT_EQ(uploaded(), recorded);
    }
    // Cleared and drawing again: that trail's points moved, so its whole ring is uploaded.
    comets[0]->clear();
    moveOnCircles(comets, 12);
    render();
    EXPECT_EQ(uploaded(), comets[0]->pointCount() + 2);
    moveOnCircles(comets, 12);  // nothing moved
    render();
    EXPECT_EQ(uploaded(), 0u);
}

TEST(RibbonBatchRows, GrowByHalfAgainWithinTheLargestTexture) {
    struct Row { int needed, capacity, largest, rows; };
    const Row rows[] = {{1, 0, 16384, 1024},     {1500, 1024, 16384, 2048}, {5000, 4096, 16384, 6144},
                        {10001, 9216, 16384, 13824}, {10001, 12288, 16384, 16384}, {16000, 15360, 16384, 16384}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.needed << " ribbons in " << row.capacity << " rows");
        EXPECT_EQ(RibbonBatch::grownRows(row.needed, row.capacity, row.largest), row.rows);
    }
}

// A trail made right after another was freed takes over its object ids' slots; it keeps its own
// row when its place in the list changes later.
TEST_F(RibbonBatchTest, ATrailInAFreedSlotKeepsItsRowWhenTheListShifts) {
    TrailRenderer& first = addComet(Vector3(0.0f));
    std::vector<TrailRenderer*> comets{&first, &addComet(Vector3(0.0f))};
    for (int step = 0; step < 3; ++step) {
        moveOnCircles(comets, step);
        render();
    }
    GameObject::destroy(&comets[1]->gameObject());
    World::runFrame();
    comets[1] = &addComet(Vector3(0.0f));
    for (int step = 3; step < 10; ++step) {
        moveOnCircles(comets, step);
        render();
    }
    first.setEnabled(false);  // the newer trail moves up to the first place of the frame's list
    moveOnCircles(comets, 10);
    render();
    EXPECT_EQ(uploaded(), 1u) << "only the newer trail's newest point, not its whole ring again";
}

TEST_F(RibbonBatchTest, ThousandsOfNewTrailsAtOnceKeepTheDrawnOnesWithoutUploadingThemAgain) {
    const std::vector<TrailRenderer*> comet{&addComet(Vector3(0.0f))};
    for (int step = 0; step < 20; ++step) {
        moveOnCircles(comet, step);
        render();
    }
    // A belt spread in one drag: far more new ribbons than the batch had rows for, out of view.
    constexpr int BELT = 1500;
    for (int i = 0; i < BELT; ++i) addComet({static_cast<float>(i % 40), static_cast<float>(i / 40), -500.0f});
    const RgbImage grown = render();
    EXPECT_EQ(uploaded(), static_cast<std::size_t>(BELT)) << "one point for each new trail, none for the old one";

    // A renderer that uploads every point afresh draws the same picture.
    SceneRenderer fresh(window->dialect(), textures);
    SceneGatherer freshGatherer;
    fresh.draw(freshGatherer.gather(), SIZE, SIZE);
    const RgbImage reference = readFrame(SIZE, SIZE);
    EXPECT_GT(orbavel::testing::distinctColours(reference, {0, 0, SIZE, SIZE}), 4) << "the comet's trail is drawn";
    EXPECT_TRUE(grown.pixels == reference.pixels) << "the old trail's points survived the larger texture";
}

// Around a black hole each pass draws only the pieces of ribbons their bounds let near it: the
// picture is the one drawn when every ribbon goes whole to both passes, pixel for pixel.
TEST_F(RibbonBatchTest, PiecesLeftOutAroundABlackHoleChangeNoPixel) {
    GameObject& hole = GameObject::create("Hole");
    hole.transform().setLocalScale(Vector3(10.0f));  // 6.9 pixels across its radius, reaching 55
    auto& mesh = hole.addComponent<MeshRenderer>();
    mesh.materials = {Material{"tint", Color(0.0f, 0.0f, 0.0f, 1.0f), "", 0.0f},
                      Material{"BLACK_HOLE", Color(1.0f), "x/BLACK_HOLE", 0.0f}};
    // Comets circling the hole nearly edge-on: their trails pass in front of it and behind it, and
    // their near side runs out of its reach.
    std::vector<TrailRenderer*> comets;
    for (int i = 0; i < 3; ++i) comets.push_back(&addComet(Vector3(0.0f)));
    for (TrailRenderer* comet : comets) comet->startWidth = comet->endWidth = 0.3f;
    auto circle = [&](int step) {
        for (std::size_t i = 0; i < comets.size(); ++i) {
            const float a = 0.12f * static_cast<float>(step) + 2.0f * static_cast<float>(i), r = 40.0f + 5.0f * static_cast<float>(i);
            comets[i]->transform().setPosition({r * std::cos(a), 0.2f * r * std::sin(a) + 2.0f, r * std::sin(a)});
        }
    };
    // A short line in front of the hole inside its reach, and one far above it.
    auto addLine = [](Vector3 from, Vector3 to) {
        auto& line = GameObject::create("Line").addComponent<LineRenderer>();
        line.color = {1.0f, 0.5f, 0.2f, 1.0f};
        line.startWidth = line.endWidth = 0.2f;
        line.setPositions({from, to});
    };
    addLine({-2.0f, -3.0f, -40.0f}, {2.0f, -3.0f, -40.0f});
    addLine({-40.0f, 50.0f, 0.0f}, {40.0f, 50.0f, 0.0f});
    RibbonBatch& ribbons = scene.ribbons();
    struct Drawn { RgbImage sorted, whole; std::size_t all, inFront, behind; };
    auto drawBothWays = [&] {
        World::runFrame();
        const RenderFrame& frame = gatherer.gather();  // both draws of one frame: the discs turn with time
        Drawn drawn;
        ribbons.sortsByBounds = true;
        scene.draw(frame, SIZE, SIZE);
        drawn.sorted = readFrame(SIZE, SIZE);
        drawn.all = ribbons.verticesOn(LensMask::All);
        drawn.inFront = ribbons.verticesOn(LensMask::InFront);
        drawn.behind = ribbons.verticesOn(LensMask::Behind);
        ribbons.sortsByBounds = false;
        scene.draw(frame, SIZE, SIZE);
        drawn.whole = readFrame(SIZE, SIZE);
        return drawn;
    };
    for (int step = 0; step < 45; ++step) {
        SCOPED_TRACE(::testing::Message() << "frame " << step);
        circle(step);
        const Drawn drawn = drawBothWays();
        ASSERT_TRUE(drawn.sorted.pixels == drawn.whole.pixels);
        if (step % 15 != 14) continue;
        EXPECT_GT(drawn.inFront, 0u);
        EXPECT_LT(drawn.inFront, drawn.all) << "pieces away from the hole are left out of the pass in front";
        EXPECT_LT(drawn.behind, drawn.all) << "the line in front is left out of the pass before the bend";
        EXPECT_GT(orbavel::testing::distinctColours(drawn.sorted, {0, 0, SIZE, SIZE}), 20) << "trails are drawn";
    }
    // A smaller hole below them all, 76 pixels down, reaching 19: no ribbon comes near it, and the
    // pass before the bend draws them plainly.
    hole.transform().setPosition({0.0f, -55.0f, 0.0f});
    hole.transform().setLocalScale(Vector3(4.0f));
    const Drawn away = drawBothWays();
    EXPECT_TRUE(away.sorted.pixels == away.whole.pixels);
    EXPECT_EQ(away.inFront, 0u);
    EXPECT_EQ(away.behind, away.all);
}

}  // namespace
}  // namespace orbavel::desktop
