/*
 * Puts together the main menu: the profile, the sky and the live system come first, then one
 * canvas that carries the shell components, the buttons and the tutorial popup. Button presses go
 * to components on the canvas or, for settings, to one on the button itself. The two bottom rows
 * are created at a provisional spot and placed by a callback that takes the layout size. The
 * keyboard shortcuts are attached at the very end, because they look the buttons up by name.
 */
#include "screens/MainScreen.h"

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "common/CoreConstants.h"
#include "engine/Screens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ResponsiveLayout.h"
#include "profile/PlayerLevelUpdate.h"
#include "scene/SettingsDisplay.h"
#include "screens/MenuBackdrop.h"
#include "screens/MenuLiveSystem.h"
#include "screens/MenuShortcuts.h"
#include "screens/Profile.h"
#include "screens/ScreenAudio.h"
#include "screens/TutorialPopup.h"
#include "screens/UiKit.h"
#include "shell/BackButtonExit.h"
#include "shell/ProfileNotice.h"
#include "shell/GameplayManager.h"
#include "shell/NavigationMB.h"
#include "shell/RateGameController.h"

namespace orbavel::screens {

using ui::at;

namespace {

struct Destination {
    const char* name;
    const char* caption;
    void (NavigationMB::*open)();
    const char* help;  // its key is its place in the row, 1 to 6
};
const Destination DESTINATIONS[] = {
    {"MySystemsButton", "My systems", &NavigationMB::navigateToUpgrades, "The systems saved on this device"},
    {"OnlineSystemsButton", "Online systems", &NavigationMB::navigateToUpgradesOnline, "Find systems others shared"},
    {"LeaderboardButton", "Leaderboard", &NavigationMB::navigateToUpgradesSystemsLeaderboard,
     "The systems with the most likes"},
    {"AchievementsButton", "Achievements", &NavigationMB::navigateToAchievements, "Your achievements and progress"},
    {"SkinsButton", "Skins", &NavigationMB::navigateToShopSkins, "Skyboxes for the simulation"},
    {"MoreGamesButton", "More games", &NavigationMB::navigateToMoreGames, "The maker's other games"},
};

// The names must match those the buttons are created with: addButtonKeys() looks them up under the
// canvas and skips a name it doesn't find, without any message.
std::vector<ButtonKey> mainKeys() {
    std::vector<ButtonKey> keys{
        {"StartButton", {"return", "s"}, "Enter / S", "Start the simulation"},
        {"SettingsButton", {"o"}, "O", "Sound, trails, belts, touch and hints"},
        {"HowToPlayButton", {"?", "f1", "h"}, "? / F1 / H", "How to play, page by page"},
        {"PreviousButton", {"left"}, "Left", "The page before"},
        {"NextButton", {"right"}, "Right", "The next page"},
    };
    // The digit comes from the position in DESTINATIONS, so reordering that table moves both the
    // buttons and their keys. Skins is the fifth entry, index 4, and gets "5".
    for (int i = 0; i < static_cast<int>(std::size(DESTINATIONS)); ++i) {
        const std::string number = std::to_string(i + 1);
        keys.push_back({DESTINATIONS[i].name, {number}, number, DESTINATIONS[i].help});
    }
    return keys;
}


}  // namespace

void buildMainScreen() {
    ensureProfile();
    addMenuBackdrop();
    // Needs the camera that addMenuBackdrop() has just created: it is found by its tag, and
    // without it the drift and the framing are left out.
    addMenuLiveSystem();
    GameObject& canvas = ui::canvas("Canvas", 0);
    NavigationMB& navigation = canvas.addComponent<NavigationMB>();
    GameplayManager& gameplay = canvas.addComponent<GameplayManager>();
    canvas.addComponent<BackButtonExit>();  // the back key asks before leaving the game
    canvas.addComponent<ProfileNotice>();
    canvas.addComponent<RateGameController>();
    addScreenAudio(canvas, ScreenMusic::Menus);

    ui::label(canvas, "Title", at(0.5f, 1.0f, 0.0f, -70.0f, 680.0f, 90.0f), "ORBAVEL", 72);
    ui::label(canvas, "Subtitle", at(0.5f, 1.0f, 0.0f, -160.0f, 680.0f, 36.0f), "Build a planetary system by touch", 22,
              TextAnchor::MiddleCenter, ui::MUTED);
    Button& start = ui::button(canvas, "StartButton", at(0.5f, 0.5f, 0.0f, 20.0f, 320.0f, 84.0f), "Start", 36, "play");
    start.onClick.addListener(gameplay, [&gameplay] { gameplay.startGame(); });
    Button& settings =
        ui::button(canvas, "SettingsButton", at(0.5f, 0.5f, 0.0f, -70.0f, 320.0f, 56.0f), "Settings", 24, "settings");
    SettingsDisplay& display = settings.gameObject().addComponent<SettingsDisplay>();
    settings.onClick.addListener(display, [&display] { display.showSettingsDialog(); });

    std::vector<Handle<GameObject>> row;
    for (const Destination& to : DESTINATIONS) {
        // The position given here is provisional; arrangeNow() below flows the row into place
        // before this function returns.
        Button& button = ui::button(canvas, to.name, at(0.5f, 0.0f, 0.0f, 0.0f, 164.0f, 52.0f), to.caption, 18);
        row.emplace_back(&button.gameObject());
        button.onClick.addListener(navigation, [&navigation, to] { (navigation.*to.open)(); });
    }
    // The social actions, each counted for its achievement (a rating, the maker's page, invitations),
    // run in a row of their own above the screens'.
    struct Social { const char* name; const char* caption; void (NavigationMB::*act)(); };
    const Social socials[] = {{"RateButton", "Rate us", &NavigationMB::navigateToRatingPage},
                              {"FacebookPageButton", "Our page", &NavigationMB::navigateToVantrelFacebookPage},
                              {"InviteFriendsButton", "Invite friends", &NavigationMB::navigateToSendAppInvite}};
    std::vector<Handle<GameObject>> socialRow;
    for (const Social& social : socials) {
        Button& button = ui::button(canvas, social.name, at(0.5f, 0.0f, 0.0f, 0.0f, 164.0f, 52.0f), social.caption, 18);
        socialRow.emplace_back(&button.gameObject());
        // The member pointer is copied into the listener, because the socials array is gone once
        // this function returns.
        button.onClick.addListener(navigation, [&navigation, act = social.act] { (navigation.*act)(); });
    }
    Text& level = ui::label(canvas, "PlayerLevelText", at(0.0f, 1.0f, 20.0f, -20.0f, 220.0f, 44.0f), "", 24,
                            TextAnchor::MiddleLeft, ui::ACCENT);
    canvas.addComponent<PlayerLevelUpdate>().snakeLevelText = &level;
    Button& howToPlay =
        ui::button(canvas, "HowToPlayButton", at(1.0f, 1.0f, -132.0f, -20.0f, 190.0f, 44.0f), "How to play", 18, "help");
    Button& quit = ui::button(canvas, "ExitButton", at(1.0f, 1.0f, -20.0f, -20.0f, 100.0f, 44.0f), "Exit", 18);
    quit.onClick.addListener(navigation, [&navigation] { navigation.exitGame(); });
    // The way to every other screen runs along the bottom, in as many rows as the width needs.
    ResponsiveLayout& layout = canvas.addComponent<ResponsiveLayout>();
    // The handles are copied into the callback, which outlives this function. A button that no
    // longer exists yields null and is left out of the flow.
    layout.arrange = [row, socialRow](Vector2 size) {
        const auto shown = [](const std::vector<Handle<GameObject>>& handles) {
            std::vector<GameObject*> buttons;
            for (const Handle<GameObject>& b : handles)
                if (GameObject* live = b.get()) buttons.push_back(live);
            return buttons;
        };
        // Taking 32 units off the width leaves 16 at each side of the centred row. Six buttons of
        // 164 with gaps of 12 need 1044 units, so they fit one line at a width of 1280 (1248
        // usable); at 720 (688 usable) only three fit, since four need 692.
        const float used = ui::flow(shown(row), {{0.5f, 0.0f}, {0.0f, 40.0f}, size.x - 32.0f, Vector2(12.0f)});
        // The social row goes above whatever height the first flow took: if that is 52, it starts
        // at 40 + 52 + 12 = 104.
        ui::flow(shown(socialRow), {{0.5f, 0.0f}, {0.0f, 40.0f + used + 12.0f}, size.x - 32.0f, Vector2(12.0f)});
    };
    layout.arrangeNow();

    // Last, so it covers the whole screen.
    GameObject& tutorial = buildTutorialPopup(canvas);
    // The listener is registered for the navigation, not the popup, so it holds a handle and does
    // nothing once the popup is gone.
    howToPlay.onClick.addListener(navigation, [popup = Handle<GameObject>(tutorial)] {
        if (GameObject* shown = popup.get()) shown->setActive(true);
    });
    addButtonKeys(canvas, mainKeys());
}

}  // namespace orbavel::screens
