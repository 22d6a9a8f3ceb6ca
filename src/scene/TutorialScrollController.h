#pragma once
// TutorialScrollController: the tutorial's pager. Eight picture pages side by side in the
// scrolling area of its own object; a swipe glides to the nearest page, a quick short swipe to the
// next or previous one, and the two buttons step one page. Reaching the last page counts the
// tutorial as completed (PLAYER_STAT_TUTORIAL_COMPLETED).
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace orbavel {

class Button;
class ScrollRect;
class Text;
struct PointerEvent;

namespace GameConfigConstants {
inline constexpr int TutorialScreensNumber = 8;
}
namespace CoreConstants {
inline constexpr std::string_view TUTORIAL_IMAGES_NAME = "Tutorial";  // + page number, in GAME_CONFIG_IMAGES_PATH
inline constexpr std::string_view TutorialDialogText = "How to play {0}/{1}";
}  // namespace CoreConstants

class TutorialScrollController : public Component {
public:
    static constexpr float LERP_SPEED = 10.0f;                  // share of the way per second
    static constexpr float MIN_LERP_DISTANCE = 0.25f;           // squared layout units
    static constexpr float FAST_SWIPE_TRESHOLD_DISTANCE = 100.0f;  // layout units
    static constexpr float FAST_SWIPE_TRESHOLD_TIME = 0.3f;     // seconds

    int gapBetweenImages = 5;  // layout units between pages
    Handle<Button> previousButton;
    Handle<Button> nextButton;
    Handle<Text> pageNumberLabel;

    bool isLerping = false;
    Vector2 lerpToPosition{0.0f};  // where the glide ends (the content's anchored position)
    int currentPageNumber = 1;     // 1 … TutorialScreensNumber
    bool isHorizontalScroll = true;
    float pageWidth = 1.0f;
    float pageHeight = 1.0f;
    bool isDragging = false;
    float dragStartedTime = 0.0f;  // unscaled seconds
    Vector2 dragStartPosition{0.0f};
    float fastSwipeMaxTresholdDistance = 0.0f;  // a page along the scroll direction

    void start() override;
    void update() override;

    void showScreen(int screenNumber);
    void showNextScreen() { showScreen(currentPageNumber + 1); }
    void showPreviousScreen() { showScreen(currentPageNumber - 1); }
    // The page's centre relative to the centre of the strip.
    Vector3 getPagePosition(int pageNumber) const;
    int getNearestScreen();
    void updatePageNumberText();
    void updateNavigationButtonsState();

    void onBeginDrag(const PointerEvent& event);
    void onDrag(const PointerEvent& event);
    void onEndDrag(const PointerEvent& event);

private:
    void initContent();
    ScrollRect* scrollRect() const;
    float pageSizeAlongScroll() const { return isHorizontalScroll ? pageWidth : pageHeight; }
    float along(Vector2 position) const { return isHorizontalScroll ? position.x : position.y; }
};

}  // namespace orbavel
