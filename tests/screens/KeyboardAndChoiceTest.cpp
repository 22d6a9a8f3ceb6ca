// The body choice, the shortcut keys and the back key, as a player uses them: six-choices.replay
// pauses the simulation, then for each entry of the mass ladder presses its number key, taps space
// (the preview) and taps again (the body), on a 1280 x 720 screen.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "desktop/ReplayScript.h"
#include "engine/DataFolder.h"
#include "engine/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "scene/CameraTouchManager.h"
#include "scene/MenuManager.h"
#include "screens/GameSceneTest.h"
#include "simulation/Planet.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {
namespace {

const std::filesystem::path SCRIPT = std::filesystem::path(ORBAVEL_FIXTURES_DIR) / "replay" / "six-choices.replay";
// The masses the keys 1 to 6 choose, in key order. The size slider spreads the six entries evenly
// from 0 to 1, so entry n counted from zero sits at n / 5: key 4 is entry 3, at 0.6.
const std::vector<float> LADDER{10.0f, 100.0f, 1000.0f, 10000.0f, 100000.0f, 2500000.0f};

// Every test here starts with GameScene open. The base SetUp has to run first, because it
// registers the screens and sets the display size that openScreen relies on.
class KeyboardAndChoice : public testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        openScreen("GameScene");
    }
    static void press(const char* key) {
        Input::pressKey(key);
        runFrames(1);
    }
    static void back() {
        Input::pressBackKey();
        runFrames(1);
    }
    // Returns the masses of the newest bodies, oldest of them first, relying on the planets list
    // keeping the order of placing. With fewer than count bodies it returns them all, so a
    // comparison fails on its length instead of reading before the start of the vector.
    static std::vector<float> lastMasses(std::size_t count) {
        std::vector<float> masses;
        for (const Planet* planet : PlanetsModel::planets) masses.push_back(planet->Data.Mass);
        return {masses.end() - static_cast<std::ptrdiff_t>(std::min(count, masses.size())), masses.end()};
    }
};

TEST_F(KeyboardAndChoice, EachChoiceOfTheLadderPlacesABodyOfItsMass) {
    const auto script = desktop::ReplayScript::load(SCRIPT);
    for (std::int64_t frame = 0; frame < script.frameCount(); ++frame) {
        // The script's input for a frame has to be fed before that frame runs, or the frame would
        // not see it.
        script.feed(frame);
        World::runFrame();
    }
    EXPECT_EQ(PlanetsModel::getUsedPlanets(), 6);
    EXPECT_EQ(lastMasses(6), LADDER);
    EXPECT_EQ(PlanetsModel::planets.back()->Data.MaterialId, "SUN");
}

TEST_F(KeyboardAndChoice, AChoiceMovesTheSliderAndTheShownPreviewAndAPinchSizesFromThere) {
    press("4");
    runFrames(5);
    Slider& size = control<Slider>("/Canvas/Menu/AddMenu/PlanetSizeSlider");
    EXPECT_FLOAT_EQ(size.value(), 0.6f);
    // The first tap in space only shows the preview; a second one would place the body.
    tapAt({640.0f, 250.0f});
    CameraTouchManager& controller = control<CameraTouchManager>("/Main Camera");
    // The reference is kept for the rest of the test, so the later checks read this same preview:
    // a new choice has to change it in place, not replace it.
    Planet& preview = *controller.addPlanetMock.get();
    EXPECT_EQ(preview.Data.Mass, 10000.0f);
    tap("/Canvas/Menu/AddMenu/Planet6");
    EXPECT_EQ(preview.Data.Mass, 2500000.0f);  // the shown preview follows the choice
    EXPECT_FLOAT_EQ(size.value(), 1.0f);
    tap("/Canvas/Menu/AddMenu/Planet2");
    EXPECT_EQ(preview.Data.Mass, 100.0f);
    // A pinch spreading by a tenth of the full reach adds a tenth of the ladder to the choice.
    const float reach = static_cast<float>(controller.maxMassDistanceWhenPinchingOut);
    Input::fingerDown(1, {500.0f, 250.0f});
    Input::fingerDown(2, {700.0f, 250.0f});
    // The fingers rest for one frame 200 apart before they move, so the spread happens between two
    // frames. Each then moves outwards by 0.05 of the reach, which widens the distance by 0.1 of
    // it.
    runFrames(1);
    Input::fingerMove(1, {500.0f - reach * 0.05f, 250.0f});
    Input::fingerMove(2, {700.0f + reach * 0.05f, 250.0f});
    runFrames(1);
    EXPECT_NEAR(size.value(), 0.3f, 1e-4f);
    // The slider goes from 0.2 to 0.3, and 0.3 * 5 = 1.5 lies halfway between the entries 100 and
    // 1000, so the mass is 550. The slider's tolerance of 0.0001 is worth 0.0001 * 5 * 900 = 0.45
    // here, hence the 0.5.
    EXPECT_NEAR(preview.Data.Mass, 100.0f + 0.5f * 900.0f, 0.5f);
}

TEST_F(KeyboardAndChoice, ShortcutKeysWorkTheControlsATapWould) {
    struct Row {
        const char* key;
        const char* toggle;
    };
    // The order matters: the menu keys come last and "e" ends the list, so the Remove menu is the
    // one open after the loop. Both "space" and "p" work the pause toggle, which is why each row
    // compares with the state just before its own key.
    const Row rows[] = {{"space", "PauseButtonToggle"}, {"p", "PauseButtonToggle"}, {"t", "TrailsOnOffToggle"},
                        {"v", "Camera2DToggle"},       {"a", "AddMenuToggle"},     {"r", "RotateMenuToggle"},
                        {"e", "RemoveMenuToggle"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        Toggle& toggle = control<Toggle>(std::string("/Canvas/Menu/") + row.toggle);
        const bool before = toggle.isOn();
        press(row.key);
        EXPECT_NE(toggle.isOn(), before);
    }
    EXPECT_EQ(MenuManager::ActiveMenu, Menu::Remove);
    // Pressed while Remove is open, so this key has to change the menu as well as turn on the
    // asteroids cloud.
    press("b");
    EXPECT_TRUE(MenuManager::isAddingAsteroidsCloudEnabled());
    EXPECT_EQ(MenuManager::ActiveMenu, Menu::Add);
    press("s");
    EXPECT_TRUE(object("/Canvas/Menu/SaveGamePanel").activeSelf());
}

TEST_F(KeyboardAndChoice, HelpOverlayListsTheShortcutsAndTheBackKeyClosesWhatIsOpenFirst) {
    press("?");
    GameObject* help = GameObject::find("/Canvas/ShortcutsHelp");
    ASSERT_NE(help, nullptr);
    bool listsPause = false;
    for (const GameObject* line : help->findChild("Frame")->children()) {
        if (const Text* text = line->getComponent<Text>(); text && text->text == "Pause or resume") listsPause = true;
    }
    EXPECT_TRUE(listsPause);

    // The Add menu is opened with the overlay still up, so two things are open at once and the
    // back key has an order to keep.
    press("a");
    runFrames(20);
    // Back closes the overlay, then the Add menu, and only then leaves for the main screen.
    back();
    // The overlay is hidden, not destroyed, so the pointer found earlier can still be asked.
    EXPECT_FALSE(help->activeSelf());
    EXPECT_EQ(Screens::current(), "GameScene");
    back();
    EXPECT_FALSE(control<Toggle>("/Canvas/Menu/AddMenuToggle").isOn());
    EXPECT_EQ(MenuManager::ActiveMenu, Menu::None);
    runFrames(20);
    tap("/Canvas/Menu/SaveButton");
    EXPECT_NE(GameObject::find("/Canvas/Menu/SaveGamePanel"), nullptr);
    back();
    EXPECT_EQ(GameObject::find("/Canvas/Menu/SaveGamePanel"), nullptr);
    runFrames(2);
    back();
    runFrames(2);
    EXPECT_EQ(Screens::current(), "Main");
}

TEST_F(KeyboardAndChoice, TheProgramPlacesOneBodyOfEachChoice) {
    const std::filesystem::path dump = tempDir() / "scene.json";
    // Runs the real program in a process of its own, with no window or sound, on this test's data
    // folder. It opens GameScene directly, so the script needs no wait for the splash screen. The
    // quotes keep paths with spaces whole.
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ORBAVEL_DATA_DIR='" +
                                DataFolder::path().string() + "' '" + std::string(ORBAVEL_GAME_PROGRAM) +
                                "' --screen GameScene --frames 460 --replay '" + SCRIPT.string() + "' --dump-scene '" +
                                dump.string() + "' 2> '" + (tempDir() / "stderr.txt").string() + "'";
    // Stops the test when the program fails, since there may then be no dump to parse.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(dump);
    const nlohmann::json scene = nlohmann::json::parse(in);
    std::vector<float> masses;
    std::string lastLook;
    for (const auto& entry : scene["objects"]) {
        // Only active objects with a mass count as bodies; the rest of the dump is skipped.
        if (!entry.contains("mass") || !entry["active"]) continue;
        masses.push_back(entry["mass"]);
        // A null material has to be caught first, because converting it to a string would throw.
        lastLook = entry["material"].is_null() ? "" : entry["material"].get<std::string>();
    }
    // Guards the end() - 6 below. Only the last six masses are compared, so other objects with a
    // mass may come earlier in the dump.
    ASSERT_GE(masses.size(), 6u);
    EXPECT_EQ(std::vector<float>(masses.end() - 6, masses.end()), LADDER);
    EXPECT_EQ(lastLook, "SUN");
}

}  // namespace
}  // namespace orbavel
