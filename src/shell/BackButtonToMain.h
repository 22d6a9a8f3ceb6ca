#pragma once
// BackButtonToMain: on screens the back key leads back from, it saves the profile and opens "Main"
// in the frame in which the key goes down.
#include "engine/Component.h"

namespace orbavel {

class BackButtonToMain : public Component {
public:
    void update() override;
};

}  // namespace orbavel
