#include <iostream>
#include <memory>

#include "app/Tools.h"
#include "desktop/DesktopDeviceIdentity.h"
#include "engine/Platform.h"
#include "online/OnlineCommand.h"

namespace orbavel::app {

int runOnlineTool(const Arguments& arguments) {
    // Uploads are named by this installation's device identifier, as in the game.
    Platform::install(std::shared_ptr<DeviceIdentity>(std::make_shared<desktop::DesktopDeviceIdentity>()));
    return OnlineCommand::run(arguments, std::cout, std::cerr);
}

}  // namespace orbavel::app
