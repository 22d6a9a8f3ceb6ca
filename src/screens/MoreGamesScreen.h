#pragma once
// "MoreGames": the maker's other games, each with its picture and a way to its store page.
namespace orbavel::screens {
void buildMoreGamesScreen();
}
