#pragma once
// PopulateUpgradesLeaderboard: the "leaderboard" tab. The most liked systems, ten to a page,
// with previous and next buttons. The likes file is read once per visit of the tab; each page
// then costs one store search for its systems.
#include <map>
#include <optional>
#include <string>

#include "online/PopulateUpgradesOnline.h"

namespace orbavel {

class PopulateUpgradesLeaderboard : public PopulateUpgradesOnline {
public:
    static constexpr int PAGE_SIZE = 10;
    static constexpr int PAGE_QUERY_SIZE = 30;  // search page size for one leaderboard page

    Handle<Button> previousPageButton;
    Handle<Button> nextPageButton;
    int currentPageOffset = 0;
    std::optional<std::map<std::string, int>> leaderboard;  // key -> likes, once loaded

    static constexpr std::string_view rankBadgePath = "/RankBadge";  // shows "#1" for the most liked
    static constexpr std::string_view rankTextPath = "/RankBadge/RankText";

    int initAndGetNumberOfScrollableItems() override;
    void populateSaveNameText(const std::string& key) override;
    Task<> loadLeaderboard();
    bool isPreviousPageAvailable() const;
    bool isNextPageAvailable() const;
    void updatePageSwitchButtonsAccessability();
    void showPreviousPage();
    void showNextPage();

private:
    // A visit starts one load by itself; a load that found no leaderboard starts no other.
    bool loadStarted = false;
};

}  // namespace orbavel
