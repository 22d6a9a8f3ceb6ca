#pragma once
// AutoPopulateOnOpenUpgrades: when the systems screen starts, picks the list of the tab that
// Navigation asked for (LOADED_SCENE_DATA), lays it out and marks its tab. The lists of the other
// tabs are switched off, so only the shown one runs its per-frame work. When the Display changes
// size, the shown list's items are placed again in the rows that fit the new width.
#include "engine/Component.h"
#include "engine/Math.h"

namespace orbavel {

class AbstractScrollableContent;
class Image;
class RectTransform;

class AutoPopulateOnOpenUpgrades : public Component {
public:
    Handle<Image> upgradesMySystemsButton;
    Handle<Image> upgradesLeaderboardButton;
    Handle<Image> upgradesSearchOnlineButton;
    // The achievements tab is marked too, so every tab shows where the player is.
    Handle<Image> upgradesAchievementsButton;
    Color buttonSelectedColor{1.0f};

    // The four lists on this content object; set by the layout.
    Handle<AbstractScrollableContent> localList;
    Handle<AbstractScrollableContent> onlineList;
    Handle<AbstractScrollableContent> leaderboardList;
    Handle<AbstractScrollableContent> achievementsList;

    void start() override;
    void update() override;

private:
    Handle<AbstractScrollableContent> shownList;
    int laidOutWidth = 0;  // the Display's size, pixels, when the shown list was last laid out
    int laidOutHeight = 0;
};

}  // namespace orbavel
