#include <cstdio>

#include "app/Tools.h"

namespace orbavel::app {

int runProfileTool(const Arguments&) {
    std::fprintf(stderr, "orbavel: orbavel profile is not built yet\n");
    return 2;
}

}  // namespace orbavel::app
