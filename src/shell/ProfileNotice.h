#pragma once
// ProfileNotice: on the main screen, tells the player once that their old profile could not be
// read and where the unreadable file was kept, so a fresh start is never a silent loss.
#include <string>

#include "engine/Component.h"

namespace orbavel {

class ProfileNotice : public Component {
public:
    static std::string noticeText(const std::string& keptFileName, const std::string& folder);
    void start() override;
};

}  // namespace orbavel
