#pragma once
// ToastMessagesManager: shows short feedback texts in the screen's toast field (a Text with a
// CanvasGroup on the manager's own object). Anyone posts a
// text with setTextToDisplay; the next frame takes it: it pops in enlarged, settles, stays for
// the user's hint duration and fades. A text posted with the keep flag stays three times as long
// and comes back until another text replaces it. The latest post wins.
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace orbavel {

class CanvasGroup;
class Text;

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

    void awake() override;
    void start() override;
    void update() override;
    Routine displayText(float displayDuration);

private:
    // One frame of a fade in (1) or out (-1); false once complete or without a group.
    bool fade(float direction);
    Handle<Text> text;                // found at start on the same object
    Handle<CanvasGroup> canvasGroup;
    RoutineHandle display;
};

}  // namespace orbavel
