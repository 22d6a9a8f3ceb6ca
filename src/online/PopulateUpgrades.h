#pragma once
// PopulateUpgrades: the "my systems" tab. One item per system file in the private data folder,
// with its name, screenshot, views and likes line, own-system marker and buttons to load, delete
// (after the confirmation panel), upload and share it. The online lists derive from it and
// replace the item operations they fill differently.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/AbstractScrollableContent.h"
#include "engine/Task.h"

namespace orbavel {

class Button;
class Text;

class PopulateUpgrades : public AbstractScrollableContent {
public:
    static constexpr std::string_view notingHereTextPath = "/Canvas/Frame/NothingHereText";
    static constexpr std::string_view upgradeItemsHierarchyPath = "/Canvas/Frame/VisibleRect/Scrollable/";
    static constexpr std::string_view screenshotImagePath = "/Image";
    static constexpr std::string_view saveNameTextPath = "/NameText";
    static constexpr std::string_view viewsAndLikesTextPath = "/InfoText";
    static constexpr std::string_view deleteButtonPath = "/DeleteButton";
    static constexpr std::string_view loadButtonPath = "/LoadButton";
    static constexpr std::string_view uploadButtonPath = "/UploadButton";
    static constexpr std::string_view uploadButtonTextPath = "/UploadButton/Text";
    static constexpr std::string_view ownOnlineImagePath = "/OwnOnlineSystemImage";
    static constexpr std::string_view shareButtonPath = "/ShareButton";
    static constexpr std::size_t NAME_CHARACTERS = 18;  // what the item's name line holds

    Handle<GameObject> deleteConfirmationDialog;  // set by the layout; its confirm control calls deleteSaveGameConfirmed
    Handle<GameObject> loadingAnimationImage;     // set by the layout
    std::optional<std::string> saveGameNameToDelete;
    std::vector<std::string> saveFiles;  // item identifiers in display order
    Handle<Text> nothingHereText;

    int initAndGetNumberOfScrollableItems() override;
    std::string getScrollableItemName(int itemIndex) override;
    void populateScrollableItemData(int itemIndex) override;
    float getItemPositionOffset() override { return -60.0f; }

    virtual std::vector<std::string> populateSaveFilesList();
    virtual std::string getNoSystemsFoundText();
    virtual void populateSaveNameText(const std::string& itemCategoryId);
    virtual std::string getSystemIdentifier(const std::string& itemCategoryId);
    virtual void populateScreenshotImage(const std::string& itemCategoryId);
    virtual void addDeleteButtonAction(const std::string& itemCategoryId);
    virtual void addUploadButtonAction(const std::string& itemCategoryId);
    virtual void addShareButtonAction(const std::string& itemCategoryId);
    virtual void loadSaveGame(const std::optional<std::string>& saveGameName);

    // Fills the item named `id` in the order the player sees it settle: name, line, picture, marker, buttons.
    void populateItemData(const std::string& id);
    void populateLikesAndViewsText(const std::string& id);
    void populateOwnOnlineSystemIdentifier(const std::string& id);
    void addLoadButtonAction(const std::string& id);
    // Started by the click and awaited by nobody: the not-online dialog, or the loading indicator
    // while the system and its picture go to the store, then the refilled item and a toast.
    Task<> uploadSaveGame(std::string saveGameName);
    void shareScreenshot(const std::string& systemName);  // the local picture of that system
    void showDeleteSaveGameConfirmation(const std::string& id);
    void deleteSaveGameConfirmed();
    void hideDeleteSaveGameConfirmation();

    static std::string itemPath(std::string_view id, std::string_view element);
    void showLoadingIndicator(bool shown);

protected:
    // The empty-list message: the layout's text element, else the one at notingHereTextPath.
    Text* nothingHere();
    // The item's button with every earlier click handler replaced by `action`; none when absent.
    Button* rebindButton(const std::string& id, std::string_view element, std::function<void()> action);
    void setNothingHereText(std::string_view text);
};

}  // namespace orbavel
