#pragma once
// The placeholder screen's interface: the game's name, a line about what is coming, and a
// button that pauses and resumes the orbits (its label and colour follow).
#include "engine/Component.h"

namespace orbavel {
class Button;
class Image;
class Text;
}  // namespace orbavel

namespace orbavel::screens {

class PlaceholderMenu : public Component {
public:
    static constexpr const char* PAUSE_LABEL = "Pause orbits";
    static constexpr const char* RESUME_LABEL = "Resume orbits";

    Handle<Button> button;
    Handle<Image> buttonImage;
    Handle<Text> buttonLabel;

    void start() override;
    void togglePause();
    bool isPaused() const { return paused; }

private:
    bool paused = false;
};

// Builds the canvas with the title, the subtitle and the button.
void buildPlaceholderMenu();

}  // namespace orbavel::screens
