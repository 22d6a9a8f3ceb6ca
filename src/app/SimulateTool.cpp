/*
 * Forwards the arguments to SimulateCommand, with stderr as its output stream.
 */
#include <iostream>

#include "app/Tools.h"
#include "systemfiles/SimulateCommand.h"

namespace orbavel::app {

int runSimulateTool(const Arguments& arguments) { return SimulateCommand::run(arguments, std::cerr); }

}  // namespace orbavel::app
