#pragma once
// ToastMessagesManager: shows short feedback texts in the screen's toast field. Anyone posts a
// text with setTextToDisplay; the next frame takes it: it pops in enlarged, settles, stays for
// the user's hint duration and fades. A text posted with the keep flag stays three times as long
// and comes back until another text replaces it. The latest post wins.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace orbavel {

// The text field and its alpha group, as the screen layout links them. The field's scale is the
// transform of the object the manager sits on.
struct ToastField {
    std::function<void(const std::string&)> setText;
    std::function<float()> alpha;
    std::function<void(float)> setAlpha;
    bool exists() const { return setText && alpha && setAlpha; }
};

class ToastMessagesManager : public Component {
public:
    static constexpr float MIN_DISPLAY_DURATION = 0.1f;  // seconds; a hint duration at or below shows nothing
    static constexpr float FADE_OUT_SPEED = 0.25f;       // seconds for a full fade in or out
    static constexpr float TEXT_SCALE_FACTOR = 1.5f;     // scale when the text pops in
    static constexpr float TEXT_SCALE_SPEEDUP_FACTOR = 5.0f;

    static inline std::optional<std::string> textToDisplay;  // taken by the next frame
    static inline bool keepTextAllaysOn = false;
    static void reset();

    // Dropped while the in-game menu restores its controls, so restoring settings posts nothing.
    static void setTextToDisplay(std::string_view text, bool keepTextOn = false);
    void setTextToDisplayMB(std::string_view text) { setTextToDisplay(text); }

    ToastField field;  // set by the screen layout

    void awake() override;
    void update() override;
    Routine displayText(float displayDuration);

private:
    RoutineHandle display;
};

}  // namespace orbavel
