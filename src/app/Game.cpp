#include <cstdio>

#include "app/Tools.h"

namespace orbavel::app {

int runGame(const Arguments&) {
    std::fprintf(stderr, "orbavel: the game is not built yet\n");
    return 2;
}

}  // namespace orbavel::app
