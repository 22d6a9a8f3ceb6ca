/*
 * Builds a list screen, adds PopulateMoreGames to its scrollable content and gives that list the
 * picture layout.
 */
#include "screens/MoreGamesScreen.h"

#include "screens/ListScreen.h"
#include "shell/PopulateMoreGames.h"

namespace orbavel::screens {

void buildMoreGamesScreen() {
    const ListScreen screen = buildListScreen("More games");
    PopulateMoreGames& games = screen.scrollable->addComponent<PopulateMoreGames>();
    usePictureItems(games);
}

}  // namespace orbavel::screens
