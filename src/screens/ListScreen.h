#pragma once
// The frame of the game's list screens ("Shop", "MoreGames"): the title, a back button to "Main"
// (and the back key), and a vertical scrolling list at "/Canvas/Frame/VisibleRect/Scrollable"
// whose items are made from `itemTemplate`. Behind it, the sky the player has applied.
#include <functional>
#include <string>

#include "common/AbstractScrollableContent.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace orbavel::screens {

struct ListScreen {
    GameObject* canvas = nullptr;
    GameObject* scrollable = nullptr;  // the list's content; the screen adds its list component here
};

ListScreen buildListScreen(std::string title);
// Hands the list its items' template; the list lays them out when its screen starts.
void useItemTemplate(AbstractScrollableContent& list, std::function<GameObject*()> itemTemplate, Vector2 itemSize);

// One list item: a picture, a name of up to two lines and a button; named by the list.
GameObject& pictureItem(Vector2 size, float pictureSize);

}  // namespace orbavel::screens
