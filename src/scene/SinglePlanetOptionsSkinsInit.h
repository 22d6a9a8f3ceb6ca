#pragma once
// SinglePlanetOptionsSkinsInit: the options dialog's list of looks. Each item shows a look's
// picture; choosing it gives the dialog's body that look.
#include <string>
#include <string_view>

#include "common/AbstractScrollableContent.h"

namespace orbavel {

class SinglePlanetOptionsInit;

class SinglePlanetOptionsSkinsInit : public AbstractScrollableContent {
public:
    static constexpr std::string_view itemsHierarchyPath =
        "/Canvas/Menu/SinglePlanetOptionsDialog/PlanetTypesScrollFrame/VisibleRect/Scrollable/";

    Handle<SinglePlanetOptionsInit> initScript;  // set by the screen layout

    void start() override { populateScrollItems(&gameObject()); }
    int initAndGetNumberOfScrollableItems() override;
    std::string getScrollableItemName(int itemIndex) override;
    void populateScrollableItemData(int itemIndex) override;
};

}  // namespace orbavel
