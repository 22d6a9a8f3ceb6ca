#pragma once
// PopulateUpgradesOnline: the "online" tab. Systems of the store found by three buttons (my
// uploads, one at random, free text); each item can be loaded into the game (which counts a
// view), liked once, and shared when it is one's own. Screenshots download in parallel and are
// decoded one per frame, so a page of results never stalls a frame.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Task.h"
#include "online/GravitySystemInfo.h"
#include "online/PopulateUpgrades.h"
#include "common/SaveGameData.h"

namespace orbavel {

class Button;
class Image;
class InputField;
class ScrollRect;

struct UpdateImageInfo {
    std::string imageData;        // a downloaded screenshot's bytes
    Handle<Image> imageToUpdate;  // the item's picture
};

class PopulateUpgradesOnline : public PopulateUpgrades {
public:
    Handle<Button> searchButton;
    Handle<Button> searchMySystemsButton;
    Handle<Button> searchRandomSystemButton;
    Handle<ScrollRect> scrollRect;
    Handle<InputField> searchTextField;  // the free-text field, shown with the search buttons
    std::vector<std::string> foundSystems;  // system keys shown, in display order
    std::deque<UpdateImageInfo> updateImageAction;

    int initAndGetNumberOfScrollableItems() override;
    std::vector<std::string> populateSaveFilesList() override { return foundSystems; }
    std::string getNoSystemsFoundText() override;
    std::string getSystemIdentifier(const std::string& key) override { return key; }
    void populateSaveNameText(const std::string& key) override;
    void populateScreenshotImage(const std::string& key) override;
    void addDeleteButtonAction(const std::string& key) override;
    void addUploadButtonAction(const std::string& key) override;
    void addShareButtonAction(const std::string& key) override;
    void loadSaveGame(const std::optional<std::string>& systemId) override;
    void update() override;

    void searchOwnSystems();
    void searchRandomSystem();
    void searchSystems(InputField* field);
    Task<> searchSystemsViaSearchTerm(std::optional<std::string> searchTerm);
    void populateFoundSystemsAfterSearch();
    static bool isLikeEnabledForSystem(const std::shared_ptr<GravitySystemInfo>& record);

protected:
    void showSearchControls(bool shown);
    template <class T> static void setShown(const Handle<T>& control, bool shown) {
        if (T* c = control.get()) c->gameObject().setActive(shown);
    }

private:
    Task<> downloadScreenshot(std::string key);
    void likeSystem(const std::string& key);
    Task<> loadOnlineSystem(std::string systemId);
    Task<> loadSaveGame(std::shared_ptr<GravitySystemInfo> info, SaveGameData saveGameData);
};

}  // namespace orbavel
