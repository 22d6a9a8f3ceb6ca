/*
 * Builds a strip of picture pages and moves it behind a fixed view. Buttons and finished drags all
 * lead to showScreen, which sets the page number and a glide target; update then moves the strip
 * there over the following frames. getPagePosition is the shared geometry: the strip sits at the
 * negative of a page's position when that page is centred. Page sizes and the scroll direction
 * have to be known before the strip is built, which fixes the order in start.
 */
#include "scene/TutorialScrollController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/CoreConstants.h"
#include "common/TextFormat.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "profile/ModuleGameDataManager.h"

namespace orbavel {

namespace {
constexpr int N = GameConfigConstants::TutorialScreensNumber;

RectTransform* contentOf(const ScrollRect* scroll) { return scroll ? scroll->content.get() : nullptr; }
}  // namespace

ScrollRect* TutorialScrollController::scrollRect() const { return getComponent<ScrollRect>(); }

void TutorialScrollController::start() {
    if (RectTransform* own = getComponent<RectTransform>()) {
        pageWidth = own->rect().width;
        pageHeight = own->rect().height;
    }
    const ScrollRect* scroll = scrollRect();
    // Vertical only if the scroll area allows vertical and not horizontal movement; both, neither
    // or no scroll area count as horizontal.
    isHorizontalScroll = !(scroll && scroll->vertical && !scroll->horizontal);
    fastSwipeMaxTresholdDistance = isHorizontalScroll ? pageWidth : pageHeight;
    initContent();
    if (Button* next = nextButton.get()) {
        next->onClick.removeAllListeners();
        next->onClick.addListener(*this, [this] { showNextScreen(); });
    }
    if (Button* previous = previousButton.get()) {
        previous->onClick.removeAllListeners();
        previous->onClick.addListener(*this, [this] { showPreviousScreen(); });
    }
    if (ScrollRect* drags = scrollRect()) {
        drags->dragBegan.addListener(*this, [this](const PointerEvent& e) { onBeginDrag(e); });
        drags->dragged.addListener(*this, [this](const PointerEvent& e) { onDrag(e); });
        drags->dragEnded.addListener(*this, [this](const PointerEvent& e) { onEndDrag(e); });
    }
    updatePageNumberText();
    updateNavigationButtonsState();
}

// The pages sit side by side, each a page in size, `gapBetweenImages` apart, with the strip's
// centre as the origin of getPagePosition. (The offsets the game was first written with gave each
// page a rectangle of 2 × 0 units at its centre, which shows nothing; a page here fills its slot.)
void TutorialScrollController::initContent() {
    RectTransform* content = contentOf(scrollRect());
    if (!content) return;
    const float gap = static_cast<float>(gapBetweenImages);
    // Each page brings one gap, half on either side, so the strip is N times page plus gap: with 8
    // pages of 100 and a gap of 5 it is 840 long.
    const Vector2 size = isHorizontalScroll ? Vector2((pageWidth + gap) * N, pageHeight)
                                            : Vector2(pageWidth, (pageHeight + gap) * N);
    // Centred anchors and pivot make an anchored position of zero mean that the strip's middle is
    // in view, as getPagePosition assumes.
    content->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    content->setPivot({0.5f, 0.5f});
    content->setSizeDelta(size);
    for (int i = 1; i <= N; ++i) {
        const std::string name = std::string(CoreConstants::TUTORIAL_IMAGES_NAME) + std::to_string(i);
        GameObject& page = GameObject::create(name, &content->gameObject());
        RectTransform& rect = page.addComponent<RectTransform>();
        // The page stretches with the strip, so its offsets count from the strip's edges.
        rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        page.transform().setLocalScale(Vector3(1.0f));
        // Near edge of the page: for pages of 100 and a gap of 5, page 1 starts at 2.5 and page 2
        // at 107.5.
        const float d = (pageSizeAlongScroll() + gap) * static_cast<float>(i - 1) + gap / 2.0f;
        if (isHorizontalScroll) {
            rect.setOffsetMin({d, 0.0f});
            // Measured from the far edge, hence the subtraction: page 1 gets 2.5 + 100 - 840 =
            // -737.5, which leaves it 100 wide.
            rect.setOffsetMax({d + pageWidth - size.x, 0.0f});
        } else {
            rect.setOffsetMin({0.0f, d});
            rect.setOffsetMax({0.0f, d + pageHeight - size.y});
        }
        Image& picture = page.addComponent<Image>();
        picture.sprite = Resources::loadTexture(std::string(CoreConstants::GAME_CONFIG_IMAGES_PATH).append(name));
        picture.preserveAspect = true;
        // The pictures take no pointer hits, leaving drags to the scroll area.
        picture.raycastTarget = false;
        page.setActive(true);
    }
    // Places the current page at once, without a glide.
    const Vector3 at = getPagePosition(currentPageNumber);
    content->setAnchoredPosition({-at.x, -at.y});
}

Vector3 TutorialScrollController::getPagePosition(int pageNumber) const {
    const float s = pageSizeAlongScroll() + static_cast<float>(gapBetweenImages);
    // Half a page slot leads to the page's centre, half the strip shifts the origin to the middle.
    // With a slot of 105 and 8 pages, page 1 lies at 105 * -3.5 = -367.5 and page 8 at 367.5.
    const float offset = s * (static_cast<float>(pageNumber) - 1.0f + 0.5f - static_cast<float>(N) * 0.5f);
    return isHorizontalScroll ? Vector3(offset, 0.0f, 0.0f) : Vector3(0.0f, offset, 0.0f);
}

// Compares where the strip is with where it would have to be for each page. On a tie the lower
// page wins, and without content the current page stays.
int TutorialScrollController::getNearestScreen() {
    RectTransform* content = contentOf(scrollRect());
    if (!content) return currentPageNumber;
    const float position = along(content->anchoredPosition());
    int nearest = 1;
    float best = INFINITY;
    for (int page = 1; page <= N; ++page) {
        const Vector3 target = -getPagePosition(page);
        const float distance = std::fabs((isHorizontalScroll ? target.x : target.y) - position);
        if (distance < best) {
            best = distance;
            nearest = page;
        }
    }
    return std::clamp(nearest, 1, N);
}

void TutorialScrollController::showScreen(int screenNumber) {
    // Ignoring pages outside the range lets the next and previous steps call this without checking
    // for the ends.
    if (screenNumber < 1 || screenNumber > N) return;
    if (screenNumber == N) ModuleGameDataManager::setPlayerStatistics(ModuleGameDataManager::PLAYER_STAT_TUTORIAL_COMPLETED, 1);
    currentPageNumber = screenNumber;
    updatePageNumberText();
    updateNavigationButtonsState();
    const Vector3 target = -getPagePosition(screenNumber);
    lerpToPosition = {target.x, target.y};
    isLerping = true;
    if (ScrollRect* scroll = scrollRect()) scroll->stopMovement();  // the glide alone moves the strip
}

void TutorialScrollController::update() {
    if (!isLerping) return;
    RectTransform* content = contentOf(scrollRect());
    if (!content) return;
    // A share of the remaining way, not a fixed speed: at 60 frames per second each frame covers
    // about a sixth. The cap at 1 keeps a long frame from overshooting the target.
    const float t = std::clamp(std::min(LERP_SPEED * Time::deltaTime(), 1.0f), 0.0f, 1.0f);
    const Vector2 at = content->anchoredPosition();
    const Vector2 next = at + (lerpToPosition - at) * t;
    const Vector2 left = lerpToPosition - next;
    // The squared limit of 0.25 is half a unit of distance. Snapping there ends the glide, which
    // would otherwise only creep closer.
    if (left.x * left.x + left.y * left.y < MIN_LERP_DISTANCE) {
        content->setAnchoredPosition(lerpToPosition);
        isLerping = false;
        if (ScrollRect* scroll = scrollRect()) scroll->stopMovement();
    } else {
        content->setAnchoredPosition(next);
    }
}

void TutorialScrollController::updatePageNumberText() {
    if (Text* label = pageNumberLabel.get())
        label->text = Utils::formatText(CoreConstants::TutorialDialogText, {std::to_string(currentPageNumber), std::to_string(N)});
}

void TutorialScrollController::updateNavigationButtonsState() {
    if (Button* previous = previousButton.get()) previous->interactable = currentPageNumber != 1;
    if (Button* next = nextButton.get()) next->interactable = currentPageNumber != N;
}

void TutorialScrollController::onBeginDrag(const PointerEvent&) {
    // Stops the glide so it does not pull against the finger. The cleared isDragging makes the
    // next onDrag record a new start.
    isLerping = false;
    isDragging = false;
}

void TutorialScrollController::onDrag(const PointerEvent&) {
    if (isDragging) return;
    RectTransform* content = contentOf(scrollRect());
    // Only the first movement of a drag passes here, so time and position are measured from when
    // the strip starts to move, not from the touch.
    isDragging = true;
    dragStartedTime = Time::unscaledTime();
    dragStartPosition = content ? content->anchoredPosition() : Vector2(0.0f);
}

void TutorialScrollController::onEndDrag(const PointerEvent&) {
    RectTransform* content = contentOf(scrollRect());
    const Vector2 now = content ? content->anchoredPosition() : dragStartPosition;
    // Horizontally, pulling the strip left lowers its x, so a positive delta means forward.
    const float delta = isHorizontalScroll ? dragStartPosition.x - now.x : now.y - dragStartPosition.y;
    // Unscaled time keeps the swipe limit the same for the hand whatever the game's time scale.
    const bool quick = Time::unscaledTime() - dragStartedTime < FAST_SWIPE_TRESHOLD_TIME;
    const float length = std::fabs(delta);
    // A swipe of 150 units in 0.2 seconds on a page 800 wide turns one page, though the nearest
    // page is still the old one. At 50 units, or over half a second, the strip glides to the
    // nearest page instead, as it does after a pull of a full page or more.
    if (quick && length > FAST_SWIPE_TRESHOLD_DISTANCE && length < fastSwipeMaxTresholdDistance) {
        if (delta > 0.0f) showNextScreen();
        else showPreviousScreen();
    } else {
        showScreen(getNearestScreen());
    }
    isDragging = false;
}

}  // namespace orbavel
