/*
 * Fills the achievements list from the profile and keeps its completed look current.
 * initAndGetNumberOfScrollableItems must run first: it stores the pointer to the profile's list
 * and records which achievements were already complete. The index-based methods read through that
 * pointer, and populateItemData finds each item's elements by a path built from the achievement
 * Id. update compares the live list with the recorded state and redraws newly completed items.
 */
#include "profile/PopulateAchievements.h"

#include "common/ScreenElements.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Graphic.h"
#include "profile/AchievementProgress.h"
#include "profile/ModuleGameDataManager.h"

namespace orbavel {

namespace {
// For "B02" and nameTextPath this gives "/Canvas/Frame/VisibleRect/Scrollable/B02/NameText". It
// works only while the item object bears the Id, as getScrollableItemName supplies it.
std::string elementPath(std::string_view achievementId, std::string_view element) {
    return std::string(PopulateAchievements::achievementsHierarchyPath).append(achievementId).append(element);
}

// Hides by scaling to zero and leaves the active flag untouched, so showing again only needs scale
// one.
void setShown(GameObject* object, bool shown) {
    if (object) object->transform().setLocalScale(Vector3(shown ? 1.0f : 0.0f));
}
}  // namespace

int PopulateAchievements::initAndGetNumberOfScrollableItems() {
    for (const Handle<GameObject>& item : itemsToHide)
        if (GameObject* object = item.get()) object->setActive(false);
    // Null while the game data is not initialized; the other methods then do nothing or fall back.
    achievementsList = ModuleGameDataManager::isGameDataInitialized() ? &ModuleGameDataManager::getAchievements() : nullptr;
    achievementsCompletedOnInit.clear();
    if (!achievementsList) return 0;
    for (const GameAchievement& achievement : *achievementsList)
        achievementsCompletedOnInit[achievement.Id] = achievement.IsCompleted;
    if (!achievementsList->empty())
        if (GameObject* nothingHere = GameObject::find(notingHereTextPath)) nothingHere->setActive(false);
    return static_cast<int>(achievementsList->size());
}

// Turns an index outside the list, or a list not yet set, into null, so callers need only one
// check.
const GameAchievement* PopulateAchievements::achievementAt(int itemIndex) const {
    if (!achievementsList || itemIndex < 0 || itemIndex >= static_cast<int>(achievementsList->size())) return nullptr;
    return &(*achievementsList)[static_cast<std::size_t>(itemIndex)];
}

std::string PopulateAchievements::getScrollableItemName(int itemIndex) {
    const GameAchievement* achievement = achievementAt(itemIndex);
    return achievement ? achievement->Id : std::string();
}

// The achievement's own template wins; otherwise the base class creates its usual item.
GameObject* PopulateAchievements::instantiateScrollItem(int itemIndex) {
    const GameAchievement* achievement = achievementAt(itemIndex);
    if (achievement && achievement->CustomPrefab) return Resources::instantiate(*achievement->CustomPrefab);
    return AbstractScrollableContent::instantiateScrollItem(itemIndex);
}

void PopulateAchievements::populateScrollableItemData(int itemIndex) {
    if (const GameAchievement* achievement = achievementAt(itemIndex)) populateItemData(*achievement);
}

void PopulateAchievements::update() {
    if (achievementsCompletedOnInit.empty() || !achievementsList) return;
    for (const GameAchievement& achievement : *achievementsList) {
        auto shown = achievementsCompletedOnInit.find(achievement.Id);
        // Skips open achievements, those missing from the record and those already drawn as
        // complete. Progress that does not complete an achievement is therefore not redrawn here.
        if (!achievement.IsCompleted || shown == achievementsCompletedOnInit.end() || shown->second) continue;
        // Marking it first makes the redraw happen once: if B02 was recorded as false and is now
        // complete, this frame fills it and the next one skips it.
        shown->second = true;
        populateItemData(achievement);
    }
}

void PopulateAchievements::populateItemData(const GameAchievement& achievement) {
    populateText(achievement.Id, nameTextPath, achievement.Name);
    populateText(achievement.Id, descriptionTextPath, achievement.Description);
    populateText(achievement.Id, progressTextPath, AchievementProgress::progressText(achievement));
    populateAchievementImage(achievement.Id, achievement.IsCompleted, achievement.CustomPrefab);
    populateAchievementCustomContent(achievement.Id, achievement.IsCompleted, achievement.CustomPrefab);
}

void PopulateAchievements::populateText(std::string_view achievementId, std::string_view element,
                                        const std::string& value) {
    if (Text* text = Utils::findText(elementPath(achievementId, element))) text->text = value;
}

void PopulateAchievements::populateAchievementImage(std::string_view achievementId, bool isCompleted,
                                                    const std::optional<std::string>& customPrefab) {
    Image* image = Utils::findImage(elementPath(achievementId, imagePath));
    if (!image) return;
    // An open achievement with an action of its own shows that action where the picture would be.
    if (customPrefab && !isCompleted) {
        setShown(&image->gameObject(), false);
        return;
    }
    // Needed on completion too, since an open achievement with its own template had its picture
    // scaled to zero.
    setShown(&image->gameObject(), true);
    image->sprite = isCompleted ? achievementUnlockedImage : achievementLockedImage;
}

// The counterpart of the picture: completion hides the custom control, and an open achievement
// with a template shows it. An open one without a template is left as it is.
void PopulateAchievements::populateAchievementCustomContent(std::string_view achievementId, bool isCompleted,
                                                            const std::optional<std::string>& customPrefab) {
    GameObject* custom = GameObject::find(elementPath(achievementId, customContentPath));
    if (!custom) return;
    if (isCompleted) setShown(custom, false);
    else if (customPrefab) setShown(custom, true);
}

}  // namespace orbavel
