/*
 * Registers the shell's clips, dialog templates and pictures, and installs the achievement popup
 * handler. Most entries are stored under a folder constant followed by an id or name, and a lookup
 * has to use that same path. Skin and more-games textures have zero size and no pixels: they carry
 * only the name of the look to paint.
 */
#include "shell/ShellResources.h"

#include <string>

#include "common/CoreConstants.h"
#include "engine/Resources.h"
#include "common/GameConfigConstants.h"
#include "profile/AchievementPopup.h"
#include "profile/ModuleItemsCatalog.h"
#include "shell/AudioSynth.h"
#include "shell/DialogTemplates.h"
#include "shell/Dialogs.h"
#include "shell/ShareDialog.h"
#include "shell/SocialConfig.h"
#include "shell/TutorialPictures.h"

namespace orbavel::shell {

void registerShellResources() {
    registerAudioClips();
    registerDialogs();
    registerSkinPictures();
    registerMoreGamesPictures();
    registerTutorialPictures();
}

void registerAudioClips() {
    for (AudioClip clip : {AudioSynth::backgroundInGame(), AudioSynth::backgroundMenus(), AudioSynth::upgradeUnlock(),
                           AudioSynth::buttonClick(), AudioSynth::gameOver()}) {
        // Built in a statement of its own because it reads clip.name, which moving the clip may
        // empty.
        std::string path = std::string(CoreConstants::GAME_CONFIG_AUDIO_PATH).append(clip.name);
        Resources::addAudioClip(std::move(path), std::move(clip));
    }
}

void registerDialogs() {
    DialogTemplates::registerAll();
    ShareDialog::registerTemplate();
    Utils::setAchievementPopupHandler([](std::string_view messageText) {
        Utils::showAnimatedPopup(messageText, CoreConstants::AchievementPopupPrefab);
    });
}

// Pictures are named; the front end paints each from its name.
void registerSkinPictures() {
    const auto add = [](std::string_view id) {
        std::string path = std::string(CoreConstants::GAME_CONFIG_IMAGES_PATH).append(id);
        Resources::addTexture(path, Texture{path, 0, 0, {}});
    };
    add(GameConfigConstants::SkinsDefaultSkinId);
    for (const CatalogItem& item : GameConfigConstants::configuredCatalogItems()) add(item.ItemId);
}

// Each of the maker's games is pictured by one of this game's looks.
void registerMoreGamesPictures() {
    constexpr std::string_view LOOKS[] = {"texture_premium_earth", "texture_premium_2", "texture_premium_5", "texture_premium_7",
                                          "ASTEROID"};
    // Looks are handed out in order and wrap round. With five looks and five games each game gets
    // its own; a sixth would take the first look again.
    std::size_t next = 0;
    for (const VantrelGameInfo& game : CoreConstants::VantrelGames) {
        const std::string look = std::string(CoreConstants::GAME_CONFIG_IMAGES_PATH).append(LOOKS[next++ % std::size(LOOKS)]);
        // The key names the game while the texture's own name is the path of the look, so two
        // games could share one look under different keys.
        Resources::addTexture(std::string(CoreConstants::CORE_IMAGES_PATH).append(game.Id), Texture{look, 0, 0, {}});
    }
}

}  // namespace orbavel::shell
