/*
 * Checks when screens replace each other and how templates are built. Builders are registered
 * under a name, and loading that name runs the builder to create new objects. A load requested
 * during a frame, or through load, waits for the frame's end, where the old scene is destroyed
 * before the new one is built; loadNow between frames acts at once. Recorder components write
 * their callbacks to one shared log, so a single comparison shows the order across both scenes.
 */
#include "engine/Screens.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "Recorder.h"
#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

using testing::Log;
using testing::Recorder;

class ScreensTest : public testing::OrbavelTest {
protected:
    void SetUp() override {
        OrbavelTest::SetUp();
        EngineLog::setSink([this](const std::string& line) { logLines.push_back(line); });
        // The builder runs at each load of its name. Recorder keeps a pointer to log, and the
        // label tells the two scenes apart.
        Screens::override("Main", [this] { GameObject::create("MainRoot").addComponent<Recorder>(log, "main"); });
        Screens::override("Shop", [this] { GameObject::create("ShopRoot").addComponent<Recorder>(log, "shop"); });
    }
    Log log;
    Log logLines;
};

TEST_F(ScreensTest, LoadReplacesTheSceneAtTheEndOfTheFrame) {
    ASSERT_TRUE(Screens::loadNow("Main"));
    GameObject& kept = GameObject::create("AudioManagerSingleton");
    GameObject::dontDestroyOnLoad(kept);
    runFrames(1);
    // Drops the awake and start entries, so the comparison below covers just the frame that
    // carries out the load.
    log.clear();

    EXPECT_TRUE(Screens::load("Shop"));
    EXPECT_EQ(Screens::current(), "Main") << "nothing changes before the frame ends";
    runFrames(1);
    // The old scene still gets its full frame before it goes. The new one is awake within that
    // frame, but its start has not come yet.
    EXPECT_EQ(log, (Log{"main update", "main lateUpdate", "main onDestroy", "shop awake"}));
    EXPECT_EQ(Screens::current(), "Shop");
    EXPECT_EQ(GameObject::find("/MainRoot"), nullptr);
    EXPECT_NE(GameObject::find("/ShopRoot"), nullptr);
    EXPECT_EQ(GameObject::find("/AudioManagerSingleton"), &kept);
}

// A menu button's handler loading a screen at once must not free the button under itself.
TEST_F(ScreensTest, LoadNowFromInsideAFrameWaitsForItsEnd) {
    struct Leaver : Component {
        Log* log = nullptr;
        void update() override {
            // The next line uses this component and its object again, which would read freed
            // memory if the load happened here.
            Screens::loadNow("Shop");
            log->push_back("still here: " + gameObject().name());
        }
    };
    ASSERT_TRUE(Screens::loadNow("Main"));
    // Added after the Recorder on the same object, so its update follows "main update" in the log.
    GameObject::find("MainRoot")->addComponent<Leaver>().log = &log;
    // No frame has run yet, so this removes just the awake entry, and "main start" still appears
    // below.
    log.clear();
    runFrames(1);
    EXPECT_EQ(log, (Log{"main start", "main update", "still here: MainRoot", "main lateUpdate", "main onDestroy",
                        "shop awake"}));
    EXPECT_EQ(Screens::current(), "Shop");
}

TEST_F(ScreensTest, UnknownScreenIsLoggedAndChangesNothing) {
    ASSERT_TRUE(Screens::loadNow("Main"));
    // A refused load leaves no request behind, so the frame that follows keeps Main and its
    // objects.
    EXPECT_FALSE(Screens::load("Upgrades"));
    runFrames(1);
    EXPECT_EQ(Screens::current(), "Main");
    EXPECT_NE(GameObject::find("/MainRoot"), nullptr);
    EXPECT_EQ(logLines, (Log{"ENGINE: no screen named \"Upgrades\""}));
}

TEST_F(ScreensTest, LastRequestOfAFrameWins) {
    Screens::load("Shop");
    // Replaces the pending request, so no ShopRoot is left after the frame.
    Screens::load("Main");
    runFrames(1);
    EXPECT_EQ(Screens::current(), "Main");
    EXPECT_EQ(GameObject::find("/ShopRoot"), nullptr);
}

TEST_F(ScreensTest, TemplatesBuildFreshTreesAndMissingOnesYieldNone) {
    // The builder must attach its root to the parent it is given and return that root, which is
    // what instantiate hands back.
    Resources::overrideTemplate("CoreImportAlways/Prefabs/Toast", [](GameObject* parent) -> GameObject& {
        GameObject& root = GameObject::create("Toast", parent);
        GameObject::create("Text", &root);
        return root;
    });
    GameObject& canvas = GameObject::create("Canvas");
    GameObject* first = Resources::instantiate("CoreImportAlways/Prefabs/Toast", &canvas);
    GameObject* second = Resources::instantiate("CoreImportAlways/Prefabs/Toast", &canvas);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Both copies hang under the canvas, since a second call builds another tree and does not
    // return the first.
    EXPECT_EQ(canvas.childCount(), 2u);
    EXPECT_NE(first->findChild("Text"), nullptr);

    // A missing resource is no exception: the caller gets null or an empty optional, and one log
    // line per call, in call order.
    EXPECT_EQ(Resources::instantiate("CoreImportAlways/Prefabs/Missing"), nullptr);
    EXPECT_EQ(Resources::loadAudioClip("GameConfigImportOnce/Audio/button_click"), nullptr);
    EXPECT_FALSE(Resources::loadMaterial("Materials/None").has_value());
    EXPECT_EQ(logLines, (Log{"ENGINE: no template at \"CoreImportAlways/Prefabs/Missing\"",
                             "ENGINE: no audio clip at \"GameConfigImportOnce/Audio/button_click\"",
                             "ENGINE: no material at \"Materials/None\""}));
}

}  // namespace
}  // namespace orbavel
