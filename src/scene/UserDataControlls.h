#pragma once
// UserDataControlls: binds interface controls to user settings. A control first shows the
// setting's value, then every change is written straight into the profile in memory and the
// concrete screen's post action runs. Binding never writes: the value is set before the handler
// is attached. Each binding has a form taking a control and one taking the name of an object
// below this component's object (nothing happens when no such object or control exists).
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace orbavel {

class Slider;
class Toggle;

class UserDataControlls : public Component {
public:
    void initSlider(Slider* slider, float minValue, float maxValue, float currentValue, std::string_view userDataIdToUpdate);
    void initSlider(Slider* slider, float currentValue, std::string_view userDataIdToUpdate) {
        initSlider(slider, 0.0f, 1.0f, currentValue, userDataIdToUpdate);
    }
    void initSlider(std::string_view objectName, float minValue, float maxValue, float currentValue,
                    std::string_view userDataIdToUpdate);
    void initSlider(std::string_view objectName, float currentValue, std::string_view userDataIdToUpdate) {
        initSlider(objectName, 0.0f, 1.0f, currentValue, userDataIdToUpdate);
    }

    // Writes "True" or "False".
    void initSingleToogle(Toggle* toggle, bool isSelected, std::string_view userDataIdToUpdate);
    void initSingleToogle(std::string_view objectName, bool isSelected, std::string_view userDataIdToUpdate);

    // Writes setValueWhenSelected when the toggle comes on; the post action runs either way.
    void initRadioToogle(Toggle* toggle, bool isSelected, std::string_view setValueWhenSelected,
                         std::string_view userDataIdToUpdate);
    void initRadioToogle(std::string_view objectName, bool isSelected, std::string_view setValueWhenSelected,
                         std::string_view userDataIdToUpdate);

    virtual void performSettingUpdatePostAction(std::string_view userDataId) { (void)userDataId; }

protected:
    GameObject* findControlObject(std::string_view objectName) const;
};

}  // namespace orbavel
