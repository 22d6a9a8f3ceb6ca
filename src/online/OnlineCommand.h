#pragma once
// `orbavel online ...`: the store operations the systems screens call, for power users and scripts.
// One line per system on `out`: key, name, views and likes, separated by tabs.
#include <ostream>
#include <string>
#include <vector>

namespace orbavel {

class OnlineCommand {
public:
    OnlineCommand() = delete;

    static constexpr const char* USAGE =
        "usage: orbavel online upload NAME\n"
        "       orbavel online list\n"
        "       orbavel online search TEXT\n"
        "       orbavel online random\n"
        "       orbavel online download KEY [--out FILE.ssi]\n"
        "       orbavel online like KEY\n"
        "       orbavel online views KEY\n"
        "       orbavel online leaderboard [--page N]";
    static constexpr int LEADERBOARD_PAGE_SIZE = 10;

    // Exit status: 0 done, 1 the store failed or is not configured, 2 wrong arguments.
    static int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
};

}  // namespace orbavel
