#pragma once
// Text colour components: when the text element they sit on starts, its colour becomes the
// configured default for screens, dialogs or dialog buttons.
#include "engine/Component.h"

namespace orbavel {

class TextManager : public Component {
public:
    void start() override;
};

class TextManagerDialogs : public Component {
public:
    void start() override;
};

class TextManagerDialogsButtons : public Component {
public:
    void start() override;
};

}  // namespace orbavel
