#pragma once
// PlayerLevelUpdate: the main screen's "Level 1" text, filled once when the screen starts.
#include "engine/Component.h"

namespace orbavel {

class Text;

class PlayerLevelUpdate : public Component {
public:
    Handle<Text> snakeLevelText;  // set by the screen layout
    void start() override;
};

}  // namespace orbavel
