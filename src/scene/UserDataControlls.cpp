/*
 * Ties sliders and toggles to user settings kept under string keys. The overloads that take an
 * object name search this component's subtree and pass the control, or null, on to the overload
 * that does the binding, so one null check there covers a missing object and a missing control
 * alike. When the player changes a control, its handler turns the new state into text, stores it
 * through ModuleGameDataManager and then calls performSettingUpdatePostAction, so a screen's
 * override runs after the write.
 */
#include "scene/UserDataControlls.h"

#include "engine/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/UserDataUtils.h"

namespace orbavel {

namespace {
template <class T> T* controlOf(GameObject* object) { return object ? object->getComponent<T>() : nullptr; }
}  // namespace

GameObject* UserDataControlls::findControlObject(std::string_view objectName) const {
    return gameObject().findInSubtree(objectName);
}

void UserDataControlls::initSlider(Slider* slider, float minValue, float maxValue, float currentValue,
                                   std::string_view userDataIdToUpdate) {
    if (!slider) return;
    // The range goes in before the value, so the value is set against this setting's limits and
    // not the slider's earlier ones.
    slider->setRange(minValue, maxValue);
    slider->setValueWithoutNotify(currentValue);
    // The key is copied into a std::string because the handler outlives this call, and the text
    // behind the view may not.
    slider->onValueChanged.addListener(*this, [this, key = std::string(userDataIdToUpdate)](float value) {
        ModuleGameDataManager::setUserDataValue(key, UserDataUtils::formatFloat(value));
        performSettingUpdatePostAction(key);
    });
}

void UserDataControlls::initSlider(std::string_view objectName, float minValue, float maxValue, float currentValue,
                                   std::string_view userDataIdToUpdate) {
    initSlider(controlOf<Slider>(findControlObject(objectName)), minValue, maxValue, currentValue, userDataIdToUpdate);
}

void UserDataControlls::initSingleToogle(Toggle* toggle, bool isSelected, std::string_view userDataIdToUpdate) {
    if (!toggle) return;
    toggle->setIsOn(isSelected);
    toggle->onValueChanged.addListener(*this, [this, key = std::string(userDataIdToUpdate)](bool on) {
        ModuleGameDataManager::setUserDataValue(key, UserDataUtils::formatBool(on));
        performSettingUpdatePostAction(key);
    });
}

void UserDataControlls::initSingleToogle(std::string_view objectName, bool isSelected,
                                         std::string_view userDataIdToUpdate) {
    initSingleToogle(controlOf<Toggle>(findControlObject(objectName)), isSelected, userDataIdToUpdate);
}

void UserDataControlls::initRadioToogle(Toggle* toggle, bool isSelected, std::string_view setValueWhenSelected,
                                        std::string_view userDataIdToUpdate) {
    if (!toggle) return;
    toggle->setIsOn(isSelected);
    toggle->onValueChanged.addListener(
        *this, [this, value = std::string(setValueWhenSelected), key = std::string(userDataIdToUpdate)](bool on) {
            // Going off writes nothing, since the toggle that comes on supplies the value. When a
            // switch turns one toggle off and another on under the same key, that makes one write
            // but two post action calls.
            if (on) ModuleGameDataManager::setUserDataValue(key, value);
            performSettingUpdatePostAction(key);
        });
}

void UserDataControlls::initRadioToogle(std::string_view objectName, bool isSelected,
                                        std::string_view setValueWhenSelected, std::string_view userDataIdToUpdate) {
    initRadioToogle(controlOf<Toggle>(findControlObject(objectName)), isSelected, setValueWhenSelected,
                    userDataIdToUpdate);
}

}  // namespace orbavel
