/*
 * Posts toast texts and follows them frame by frame through a text field, its alpha and its scale.
 * A post fills one static pending slot, which the manager empties when it shows the text, so the
 * tests look at the slot as well as at the field. The fixture records each change of the field's
 * text and measures how long the alpha stays full, with 60 frames standing for one second.
 */
#include "scene/ToastMessagesManager.h"

#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "scene/MenuElementsInit.h"
#include "scene/SceneTest.h"
#include "systemfiles/SceneStart.h"

namespace orbavel {
namespace {

class ToastMessagesManagerTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        GameObject& object = GameObject::create("ToastText");
        text = &object.addComponent<Text>();
        group = &object.addComponent<CanvasGroup>();
        manager = &object.addComponent<ToastMessagesManager>();
        runFrames(1);
    }
    // Every text the field took, in order, read once per frame.
    void runFrames(int count) {
        // Hides the base class version, so calls from this fixture and its tests are recorded.
        // Frames are run singly because a text replaced within a longer run would otherwise be
        // missed. Only a change is recorded: posting the text already in the field adds no entry.
        for (int i = 0; i < count; ++i) {
            OrbavelTest::runFrames(1);
            if (text != nullptr && text->text != lastText) shown.push_back(lastText = text->text);
        }
    }
    static void setHintDuration(std::string_view seconds) {
        setSetting(GameConfigConstants::USER_DATA_HINTS_TEXTS_DURATION_ID, seconds);
    }
    // Frames until the alpha first falls again after reaching 1: how long the text stays.
    int framesAtFullAlpha(int limit = 1000) {
        // Both loops draw on the same limit, so a broken toast cannot hang the test. If the alpha
        // never reaches 1 the result is 0; if it never falls, the result is close to the limit.
        // The frame in which it falls is counted.
        int frames = 0;
        while (group->alpha < 1.0f && limit-- > 0) runFrames(1);
        while (group->alpha >= 1.0f && limit-- > 0) {
            runFrames(1);
            ++frames;
        }
        return frames;
    }

    ToastMessagesManager* manager = nullptr;
    Text* text = nullptr;
    CanvasGroup* group = nullptr;
    std::vector<std::string> shown;
    std::string lastText;
};

TEST_F(ToastMessagesManagerTest, TwoPostsInOneFrameShowOnlyTheSecond) {
    ToastMessagesManager::setTextToDisplay("system saved");
    ToastMessagesManager::setTextToDisplay("screenshot saved");
    // The second frame would reveal the first text if it had been queued instead of overwritten.
    runFrames(2);
    EXPECT_EQ(shown, std::vector<std::string>{"screenshot saved"});
}

TEST_F(ToastMessagesManagerTest, TextPopsInSettlesStaysForTheHintDurationAndFades) {
    ToastMessagesManager::setTextToDisplay("pause");
    runFrames(1);
    // The pop enlarges x and y only; z stays 1.
    EXPECT_EQ(manager->transform().localScale(), Vector3(1.5f, 1.5f, 1.0f));
    // Full alpha lasts the scale's settling (about 23 frames) plus the hint duration of 1 s.
    const int held = framesAtFullAlpha();
    EXPECT_GE(held, 60 + 20);
    EXPECT_LE(held, 60 + 26);
    runFrames(20);
    EXPECT_EQ(group->alpha, 0.0f);
    runFrames(300);
    EXPECT_EQ(group->alpha, 0.0f);  // shown once
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(ToastMessagesManagerTest, KeptTextStaysThreeTimesAsLongAndReturnsUntilReplaced) {
    ToastMessagesManager::setTextToDisplay("drag to launch the planet", true);
    runFrames(1);
    const int held = framesAtFullAlpha();
    // Three times the 60 frames of the hint duration, plus the same settling time as for an
    // ordinary text.
    EXPECT_GE(held, 180 + 20);
    EXPECT_LE(held, 180 + 26);
    // The first measurement ended as the fade began, so this one first waits out the fade and the
    // next pop.
    const int heldAgain = framesAtFullAlpha();  // faded out, popped in again
    EXPECT_GE(heldAgain, 180 + 20);
    EXPECT_EQ(shown.size(), 1u);  // the same text, not posted again
    ToastMessagesManager::setTextToDisplay("system saved");
    runFrames(1);
    EXPECT_EQ(shown.back(), "system saved");
    const int replaced = framesAtFullAlpha();
    // An ordinary post ends the keeping: the new text lasts 60 frames plus settling, and the 400
    // frames that follow do not bring it back.
    EXPECT_LE(replaced, 60 + 26);
    runFrames(400);
    EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(ToastMessagesManagerTest, ShortHintDurationsKeepTheTextPending) {
    struct Row { const char* duration; bool shows; };
    // The limit itself does not show: 0.1 keeps the text waiting, while 0.11 lets it through.
    const Row rows[] = {{"0", false}, {"0.1", false}, {"0.11", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.duration);
        shown.clear();
        setHintDuration(row.duration);
        ToastMessagesManager::setTextToDisplay("resume");
        runFrames(3);
        EXPECT_EQ(shown.size(), row.shows ? 1u : 0u);
        // A shown text leaves the slot, and one held back stays in it.
        EXPECT_EQ(ToastMessagesManager::textToDisplay.has_value(), !row.shows);
    }
    setHintDuration("0");
    ToastMessagesManager::setTextToDisplay("hide planet traces");
    runFrames(2);
    setHintDuration("1");
    runFrames(1);
    EXPECT_EQ(shown.back(), "hide planet traces");  // shown as soon as the duration is raised
}

TEST_F(ToastMessagesManagerTest, PostDuringMenuInitialisationIsDropped) {
    // The flag is down again before a frame runs, so the text has to be refused at the moment of
    // posting, not when it would be shown.
    MenuElementsInit::MenuInInit = true;
    ToastMessagesManager::setTextToDisplay("show planet traces");
    MenuElementsInit::MenuInInit = false;
    runFrames(3);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(ToastMessagesManager::textToDisplay.has_value());
}

TEST_F(ToastMessagesManagerTest, SceneStartPostsThroughTheToastService) {
    // Ends the test here if no handler was installed, before the next line calls it.
    ASSERT_TRUE(SceneStart::toastHandler);
    SceneStart::toastHandler(CoreConstants::GameCannotBeLoadedText);
    runFrames(1);
    EXPECT_EQ(shown.back(), "loading saved game failed");
}

TEST_F(ToastMessagesManagerTest, MissingFieldLeavesTheTextPending) {
    // The fixture's own pointer is cleared as well, because its runFrames reads the text after
    // each frame and would touch the destroyed component.
    Component::destroy(text);
    text = nullptr;  // gone at the end of the next frame
    runFrames(1);
    ToastMessagesManager::setTextToDisplay("enter save name");
    runFrames(2);
    EXPECT_EQ(ToastMessagesManager::textToDisplay, "enter save name");
}

}  // namespace
}  // namespace orbavel
