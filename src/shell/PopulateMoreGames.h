#pragma once
// PopulateMoreGames: the "MoreGames" list of the maker's other games. A game this device has
// installed reads "Installed" (and its statistic is set); any other offers "Get it free", which
// opens its store page. The buttons are checked again whenever the game comes back to the front,
// so a game installed meanwhile shows at once.
#include <string>
#include <string_view>
#include <vector>

#include "common/AbstractScrollableContent.h"
#include "shell/SocialConfig.h"

namespace orbavel {

class PopulateMoreGames : public AbstractScrollableContent {
public:
    static constexpr std::string_view itemsHierarchyPath = "/Canvas/Frame/VisibleRect/Scrollable/";

    std::vector<VantrelGameInfo> games;  // the listed games, this one left out

    void start() override { populateScrollItems(&gameObject()); }
    void onApplicationFocus(bool focused) override;
    int initAndGetNumberOfScrollableItems() override;
    std::string getScrollableItemName(int itemIndex) override;
    void populateScrollableItemData(int itemIndex) override;

    // The package the device knows the game by: the text after the last "=" of its store link.
    static std::string packageNameOf(const VantrelGameInfo& game);

private:
    void updateButton(const VantrelGameInfo& game);
};

}  // namespace orbavel
