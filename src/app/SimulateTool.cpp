#include <cstdio>

#include "app/Tools.h"

namespace orbavel::app {

int runSimulateTool(const Arguments&) {
    std::fprintf(stderr, "orbavel: orbavel simulate is not built yet\n");
    return 2;
}

}  // namespace orbavel::app
