#include "online/AutoPopulateOnOpenUpgrades.h"

#include <string_view>

#include "common/AbstractScrollableContent.h"
#include "common/CoreConstants.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "shell/Navigation.h"

namespace orbavel {

namespace {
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
    for (auto list : {&AutoPopulateOnOpenUpgrades::localList, &AutoPopulateOnOpenUpgrades::onlineList,
                      &AutoPopulateOnOpenUpgrades::leaderboardList, &AutoPopulateOnOpenUpgrades::achievementsList})
        if (AbstractScrollableContent* other = (this->*list).get()) other->setEnabled(list == tab.list);
    AbstractScrollableContent* selected = (this->*tab.list).get();
    if (!selected) return;
    selected->populateScrollItems(&gameObject());
    if (Image* image = (this->*tab.button).get()) image->color = buttonSelectedColor;
}

}  // namespace orbavel
