#pragma once
// The desktop's device identifier: 32 hexadecimal digits drawn once and kept in the private data
// folder ("device-id"), so it stays the same across runs of this installation and differs between
// players (the online store tells players' uploads apart by it).
#include <string>

#include "engine/PlatformServices.h"

namespace orbavel::desktop {

class DesktopDeviceIdentity : public DeviceIdentity {
public:
    // Read or made on first use; a file that does not hold a valid identifier is replaced.
    std::string deviceIdentifier() override;

private:
    std::string known;  // empty until first asked
};

}  // namespace orbavel::desktop
