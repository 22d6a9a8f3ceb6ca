/*
 * Shows one of four lists that share a content object and keeps its scroll position when the
 * display is resized. start() matches the requested tab name against a table, enables that list,
 * disables the others and fills it. It also records the shown list and the display size, which
 * update() compares in each frame to decide whether to lay the items out again.
 */
#include "online/AutoPopulateOnOpenUpgrades.h"

#include <string_view>

#include "common/AbstractScrollableContent.h"
#include "common/CoreConstants.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "shell/Navigation.h"

namespace orbavel {

namespace {
// Pointers to members, so one constant table serves any instance; this->*tab.list picks that
// instance's handle.
struct Tab {
    std::string_view name;
    Handle<AbstractScrollableContent> AutoPopulateOnOpenUpgrades::*list;
    Handle<Image> AutoPopulateOnOpenUpgrades::*button;
};
constexpr Tab TABS[] = {
    {CoreConstants::SCENE_UPGRADES_SEARCH_SYSTEM_ONLINE_TAB, &AutoPopulateOnOpenUpgrades::onlineList,
     &AutoPopulateOnOpenUpgrades::upgradesSearchOnlineButton},
    {CoreConstants::SCENE_UPGRADES_MY_SYSTEMS_TAB, &AutoPopulateOnOpenUpgrades::localList,
     &AutoPopulateOnOpenUpgrades::upgradesMySystemsButton},
    {CoreConstants::SCENE_UPGRADES_SYSTEMS_LEADERBOARD_TAB, &AutoPopulateOnOpenUpgrades::leaderboardList,
     &AutoPopulateOnOpenUpgrades::upgradesLeaderboardButton},
};
// Any other tab name opens the achievements.
constexpr Tab ACHIEVEMENTS_TAB{CoreConstants::SCENE_UPGRADES_ACHIEVEMENTS_TAB, &AutoPopulateOnOpenUpgrades::achievementsList,
                               &AutoPopulateOnOpenUpgrades::upgradesAchievementsButton};

const Tab& requestedTab() {
    for (const Tab& tab : TABS)
        if (tab.name == Navigation::LOADED_SCENE_DATA) return tab;
    return ACHIEVEMENTS_TAB;
}
}  // namespace

void AutoPopulateOnOpenUpgrades::start() {
    const Tab& tab = requestedTab();
    // Runs before the check for a missing selected list, so the other lists are switched off even
    // then. Handles that resolve to nothing are skipped.
    for (auto list : {&AutoPopulateOnOpenUpgrades::localList, &AutoPopulateOnOpenUpgrades::onlineList,
                      &AutoPopulateOnOpenUpgrades::leaderboardList, &AutoPopulateOnOpenUpgrades::achievementsList})
        if (AbstractScrollableContent* other = (this->*list).get()) other->setEnabled(list == tab.list);
    AbstractScrollableContent* selected = (this->*tab.list).get();
    if (!selected) return;
    shownList = selected;
    laidOutWidth = Display::width();
    laidOutHeight = Display::height();
    selected->populateScrollItems(&gameObject());
    if (Image* image = (this->*tab.button).get()) image->color = buttonSelectedColor;
}

void AutoPopulateOnOpenUpgrades::update() {
    if (Display::width() == laidOutWidth && Display::height() == laidOutHeight) return;
    // Stored before the checks below, so a missing list or content is tried once per size change,
    // not in each frame.
    laidOutWidth = Display::width();
    laidOutHeight = Display::height();
    AbstractScrollableContent* list = shownList.get();
    RectTransform* content = RectTransform::of(&gameObject());
    if (!list || !content) return;
    // The same share of the list stays scrolled past the top of the view; the scroll view clamps
    // it to the new length.
    const float height = content->rect().height;
    // Taken before the new layout changes the height. An offset of 300 in a height of 1200 is
    // 0.25; if the new height is 2000, the offset becomes 500. An empty list gives 0 instead of a
    // division by zero.
    const float scrolled = height > 0.0f ? content->anchoredPosition().y / height : 0.0f;
    list->layOutScrollItems(&gameObject());
    const Vector2 at = content->anchoredPosition();
    content->setAnchoredPosition({at.x, scrolled * content->rect().height});
}

}  // namespace orbavel
