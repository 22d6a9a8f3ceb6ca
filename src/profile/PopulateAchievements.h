#pragma once
// PopulateAchievements: the achievements tab of the systems screen. One item per achievement of
// the profile, named by its Id, with name, description, progress ("3/10") and a locked or
// unlocked picture; achievements with a template of their own show its "Custom" action control
// while open. An achievement completed while the tab is open switches to its completed look on
// the next frame.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/AbstractScrollableContent.h"
#include "engine/Texture.h"
#include "profile/GameAchievement.h"

namespace orbavel {

class PopulateAchievements : public AbstractScrollableContent {
public:
    static constexpr std::string_view notingHereTextPath = "/Canvas/Frame/NothingHereText";
    static constexpr std::string_view achievementsHierarchyPath = "/Canvas/Frame/VisibleRect/Scrollable/";
    static constexpr std::string_view imagePath = "/Image";
    static constexpr std::string_view nameTextPath = "/NameText";
    static constexpr std::string_view descriptionTextPath = "/DescriptionText";
    static constexpr std::string_view progressTextPath = "/ProgressText";
    static constexpr std::string_view customContentPath = "/Custom";

    std::vector<Handle<GameObject>> itemsToHide;  // hidden when the list is built; set by the layout
    Sprite achievementLockedImage;
    Sprite achievementUnlockedImage;
    std::vector<GameAchievement>* achievementsList = nullptr;  // the profile's own list; set by initAndGet…
    std::map<std::string, bool> achievementsCompletedOnInit;   // by Id: completion as last shown

    int initAndGetNumberOfScrollableItems() override;
    std::string getScrollableItemName(int itemIndex) override;
    GameObject* instantiateScrollItem(int itemIndex) override;
    void populateScrollableItemData(int itemIndex) override;
    void update() override;

    void populateItemData(const GameAchievement& achievement);
    static void populateText(std::string_view achievementId, std::string_view elementPath, const std::string& value);
    void populateAchievementImage(std::string_view achievementId, bool isCompleted,
                                  const std::optional<std::string>& customPrefab);
    static void populateAchievementCustomContent(std::string_view achievementId, bool isCompleted,
                                                 const std::optional<std::string>& customPrefab);

private:
    const GameAchievement* achievementAt(int itemIndex) const;
};

}  // namespace orbavel
