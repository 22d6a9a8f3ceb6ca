#pragma once
// The frame of the game's list screens ("Shop", "MoreGames"): the title, a back button to "Main"
// (and the back key), and a vertical scrolling list at "/Canvas/Frame/VisibleRect/Scrollable"
// whose items are made from `itemTemplate`. Behind it, the sky the player has applied.
#include <string>

#include "common/AbstractScrollableContent.h"
#include "engine/GameObject.h"

namespace orbavel::screens {

struct ListScreen {
    GameObject* canvas = nullptr;
    GameObject* scrollable = nullptr;  // the list's content; the screen adds its list component here
};

ListScreen buildListScreen(std::string title);
// The list's items are pictures with a name of up to two lines and a button below
// ("Image", "ItemNameText", "ItemButton"); the list lays them out when its screen starts.
void usePictureItems(AbstractScrollableContent& list);

}  // namespace orbavel::screens
