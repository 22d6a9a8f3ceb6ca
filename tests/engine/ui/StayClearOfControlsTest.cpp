#include "engine/ui/StayClearOfControls.h"

#include "engine/ui/Button.h"
#include "UiFixture.h"

namespace orbavel {
namespace {

class StayClearOfControlsTest : public testing::UiTest {
protected:
    GameObject& message(const char* name, bool givesWay = false, float centreY = 110.0f) {
        GameObject& object = element(name, {640, centreY}, {400, 60});  // 440..840 wide, 60 high
        object.getComponent<Image>()->raycastTarget = false;
        object.addComponent<StayClearOfControls>().givesWay = givesWay;
        return object;
    }
    static Rect rectOf(GameObject& object) { return RectTransform::of(&object)->screenRect(); }
};

TEST_F(StayClearOfControlsTest, StepsTheShortestWayOffAControlAndReturnsWhenItGoes) {
    GameObject& button = element("Button", {640, 100}, {100, 40});  // 80..120 high
    button.addComponent<Button>();
    GameObject& toast = message("Toast");
    runFrames(1);
    // Just above the button with its 8 units of gap, the shortest of up, down and sideways.
    EXPECT_FLOAT_EQ(rectOf(toast).y, 128.0f);
    EXPECT_FLOAT_EQ(rectOf(toast).x, 440.0f);
    button.setActive(false);
    runFrames(1);
    EXPECT_FLOAT_EQ(rectOf(toast).y, 80.0f);
}

TEST_F(StayClearOfControlsTest, WithoutRoomItKeepsItsPlaceAndABannerGivesWayOnlyWhereThereIsRoom) {
    GameObject& toast = message("Toast");
    GameObject& banner = message("Banner", true, 130.0f);
    runFrames(1);
    EXPECT_FLOAT_EQ(rectOf(toast).y, 80.0f);
    EXPECT_FLOAT_EQ(rectOf(banner).y, 148.0f);  // above the toast and its gap

    GameObject& wall = element("Wall", {640, 360}, {1280, 720});  // a control over the whole window
    wall.addComponent<Button>();
    runFrames(1);
    EXPECT_FLOAT_EQ(rectOf(toast).y, 80.0f);
    EXPECT_FLOAT_EQ(rectOf(banner).y, 100.0f);
}

}  // namespace
}  // namespace orbavel
