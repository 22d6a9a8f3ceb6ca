#pragma once
// TutorialDisplayController: during a player's first runs (Utils::shouldForceShowHelp) its screen
// opens with the tutorial shown, once per start: coming back to the screen later in the same start
// does not open it over the screen's buttons again. Otherwise it stays hidden until asked for.
#include <cstdint>
#include <optional>

#include "engine/Component.h"

namespace orbavel {

class TutorialDisplayController : public Component {
public:
    Handle<GameObject> tutorialPopups;  // set by the screen layout
    void start() override;
    static void reset();

private:
    // The login count of the start in which the tutorial last opened by itself; every start counts
    // one login.
    static inline std::optional<std::int32_t> openedAtLogins;
};

}  // namespace orbavel
