#pragma once
// BackButtonExit: where the back key leads out of the application. With askFirst, the key saves the
// profile and shows the exit dialog; without, it removes the dialog this component showed, if any.
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace orbavel {

class BackButtonExit : public Component {
public:
    bool askFirst = true;  // screen setting
    void update() override;

private:
    Handle<GameObject> dialog;  // the exit dialog shown last; empty once it is gone
};

}  // namespace orbavel
