#pragma once
// Tells the player, once, that their progress could not be saved: on the screen that opens next,
// since navigation goes on after a failed save (a full disk must not trap the player in a screen).
// The profile is written again at the next screen change or pause; once that works, a later
// failure is told again.
#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace orbavel {

class SaveFailureNotice : public Component {
public:
    static constexpr std::string_view TEXT = "Your progress could not be saved.\nThe game will try again.";

    static void reportFailedSave();  // logs nothing itself: the caller logged the cause
    static void reportSaved();
    static void reset() { told = false; }

    void start() override;

private:
    Routine showOnTheNextScreen();
    static inline bool told = false;  // the player has been told of the failures since the last good save
};

}  // namespace orbavel
