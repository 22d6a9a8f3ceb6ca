#pragma once
// "Upgrades", the systems screen: four tabs (my systems, online systems, leaderboard,
// achievements) over one scrolling list, a back control to Main, the delete confirmation panel,
// the loading indicator and the toast field. The tab to open comes from Navigation.
namespace orbavel::screens {
void buildUpgradesScreen();
}
