#pragma once
// Entry points of the `orbavel` program: the game itself and its command-line tools.
// Each takes the arguments after its sub-command and returns the process exit status.
#include <string>
#include <vector>

namespace orbavel::app {

using Arguments = std::vector<std::string>;

int runGame(const Arguments& arguments);          // orbavel [--size WxH] [--screen NAME] ...
int runSimulateTool(const Arguments& arguments);  // orbavel simulate IN.ssi --steps N [--out OUT.ssi]
int runProfileTool(const Arguments& arguments);   // orbavel profile dump|rewrite|new ...
int runOnlineTool(const Arguments& arguments);    // orbavel online upload|list|search|random|download|like|views|leaderboard

}  // namespace orbavel::app
