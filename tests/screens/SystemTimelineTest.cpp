// Rewind and undo in the simulation screen, driven through its own controls.
#include <map>

#include "GameSceneTest.h"
#include "common/GameConfigConstants.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "scene/SinglePlanetOptionsInit.h"
#include "scene/SinglePlanetOptionsSkinsInit.h"
#include "scene/SystemTimeline.h"
#include "simulation/Planet.h"
#include "simulation/PlanetsMaterials.h"
#include "simulation/PlanetsModel.h"
#include "systemfiles/SystemFile.h"
#include "systemfiles/SystemSnapshot.h"

namespace orbavel {
namespace {

namespace GC = GameConfigConstants;
constexpr std::string_view MENU = "/Canvas/Menu/";
std::string at(std::string_view name) { return std::string(MENU) + std::string(name); }

// The system as its file would hold it, row by row.
SystemFile::Entries fileRows() { return SystemFile::getDataRows(SystemSnapshot::getSaveGameData()); }

// The same without the camera, which undo leaves where the player put it.
SystemFile::Entries bodyRows() {
    SystemFile::Entries rows = fileRows();
    std::erase_if(rows, [](const std::string& row) { return row.starts_with("CAMERA_"); });
    return rows;
}

class SystemTimelineTest : public testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        ModuleGameDataManager::setUserDataValue(GC::USER_DATA_ANIMATION_SPEED_ID, "1");  // a step a frame
        openScreen("GameScene");
    }
    static SystemTimeline& timeline() { return *SystemTimeline::current(); }
    static void runUntilStep(std::int64_t step) {
        while (PlanetsModel::stepsRun < step) runFrames(1);
    }
    static void setPaused(bool paused) {
        control<Toggle>(at("PauseButtonToggle")).setIsOn(paused);
        runFrames(1);
    }
    // Opens a menu and waits for its panel to fade in and take taps.
    static void openMenu(std::string_view toggle) {
        if (!control<Toggle>(at(toggle)).isOn()) tap(at(toggle));
        runFrames(20);
    }
    // Opens the options dialog of a body the way a player does: the Options menu's switch, then a
    // tap on the body.
    static void openOptionsOf(const Planet& planet) {
        openMenu("OptionsMenuToggle");
        if (!control<Toggle>(at("OptionsMenu/SinglePlanetOptionsToggle")).isOn()) tap(at("OptionsMenu/SinglePlanetOptionsToggle"));
        tapAt(screenPointOf(planet));
        runFrames(1);
        ASSERT_NE(SinglePlanetOptionsInit::whileOpen(), nullptr);
    }
    static Vector2 screenPointOf(const Planet& planet) {
        const Vector3 p = Camera::main()->worldToScreenPoint(planet.Data.Location.toVector3());
        return {p.x, p.y};
    }
};

TEST_F(SystemTimelineTest, ScrubbingBackAndPlayingOnGivesTheBytesOfTheFirstRun) {
    ASSERT_FALSE(PlanetsModel::planets.empty());
    runUntilStep(120);
    const SystemFile::Entries firstRun = fileRows();
    const std::int64_t first = timeline().timeline.firstStep();

    control<Slider>(at("TimelineSlider")).setValue(0.5f);
    runFrames(1);
    EXPECT_TRUE(PlanetsModel::IsPaused);
    EXPECT_TRUE(control<Toggle>(at("PauseButtonToggle")).isOn());
    EXPECT_TRUE(timeline().isRewound());
    EXPECT_NEAR(static_cast<double>(PlanetsModel::stepsRun), (first + 120) / 2.0, 2.0);
    EXPECT_NE(fileRows(), firstRun);
    EXPECT_NE(control<Text>(at("TimelineSlider/Value")).text, "live");

    setPaused(false);
    runUntilStep(120);
    EXPECT_EQ(fileRows(), firstRun);
    EXPECT_EQ(control<Text>(at("TimelineSlider/Value")).text, "live");
}

TEST_F(SystemTimelineTest, ScrubbingBetweenStoredMomentsShowsTheStepsOfTheFirstRun) {
    // More bodies than one step's snapshot covers, so moments lie a few steps apart, and pairs
    // that meet on the way, in the gaps the bar steps through and after the step played on from;
    // the fast ones cross within one step, which only the contact passes' sweeps see.
    PlanetsModel::removeAllPlanets();
    runFrames(1);
    const std::int64_t added = PlanetsModel::stepsRun;
    for (int i = 0; i < 600; ++i)
        PlanetsModel::addPlanet(10.0f, {(i % 30) * 3000.0f, (i / 30) * 3000.0f, 0.0f}, {0, 0, 0}, {0, 0, 0}, 1.0f,
                                false, "ASTEROID");
    struct Pair {
        float apart;  // world units at the start
        float speed;  // of each, towards the other, per step
    };
    const Pair pairs[] = {{61000.0f, 1000.0f}, {97000.0f, 1000.0f}, {4000.0f, 94.25f}, {4000.0f, 33.66f}};
    for (std::size_t k = 0; k < std::size(pairs); ++k) {
        const float y = -20000.0f - 3000.0f * static_cast<float>(k), half = pairs[k].apart / 2.0f;
        PlanetsModel::addPlanet(10.0f, {-half, y, 0.0f}, {pairs[k].speed, 0, 0}, {0, 0, 0}, 1.0f, false, "ASTEROID");
        PlanetsModel::addPlanet(10.0f, {half, y, 0.0f}, {-pairs[k].speed, 0, 0}, {0, 0, 0}, 1.0f, false, "ASTEROID");
    }
    const std::int64_t from = added + 4;  // moments of these bodies only
    std::map<std::int64_t, SystemFile::Entries> firstRun;
    while (PlanetsModel::stepsRun < from + 60) {
        runFrames(1);
        firstRun[PlanetsModel::stepsRun] = bodyRows();
    }
    ASSERT_EQ(PlanetsModel::planets.size(), 604u);  // every pair merged

    const Timeline& kept = timeline().timeline;
    control<Slider>(at("TimelineSlider")).setValue(0.5f);  // the step on screen joins the bar
    runFrames(1);
    int between = 0;
    for (std::int64_t target = from + 10; target < from + 50; target += 7) {
        SCOPED_TRACE(::testing::Message() << "scrubbed to step " << target);
        const auto range = static_cast<float>(kept.lastStep() - kept.firstStep());
        control<Slider>(at("TimelineSlider")).setValue(static_cast<float>(target - kept.firstStep()) / range);
        runFrames(1);
        ASSERT_EQ(PlanetsModel::stepsRun, target) << kept.firstStep() << " " << kept.lastStep() << " " << timeline().isRewound();
        if (kept.at(target)->step != target) ++between;
        EXPECT_EQ(bodyRows(), firstRun.at(target));
    }
    EXPECT_GE(between, 2);

    setPaused(false);
    runUntilStep(from + 60);
    EXPECT_EQ(bodyRows(), firstRun.at(from + 60));
}

TEST_F(SystemTimelineTest, UndoTakesBackEachActionExactly) {
    setPaused(true);
    struct Row {
        const char* name;
        const char* action;  // as the undo toast names it
        std::function<void()> act;
    };
    const Row rows[] = {
        {"place", "place", [] {
             openMenu("AddMenuToggle");
             tapAt({900.0f, 300.0f});  // places the preview
             tapAt({900.0f, 300.0f});  // releases the body there
         }},
        {"belt", "belt", [] {
             openMenu("AddMenuToggle");
             tap(at("AddMenu/AsteroidsBeltToggle"));
             Input::fingerDown(0, {1000.0f, 500.0f});
             runFrames(1);
             Input::fingerMove(0, {1200.0f, 500.0f});
             runFrames(1);
             Input::fingerUp(0, {1200.0f, 500.0f});
             runFrames(1);
             openMenu("AddMenuToggle");
             tap(at("AddMenu/Planet1"));
         }},
        {"remove", "remove", [] {
             openMenu("RemoveMenuToggle");
             tapAt(screenPointOf(*PlanetsModel::getLargestPlanet()));
         }},
        {"stop drift", "stop drift", [] {
             openMenu("RotateMenuToggle");
             tap(at("RotateMenu/CenterButton"));
         }},
        {"trail slid in three moves", "options", [] {
             openOptionsOf(*PlanetsModel::getLargestPlanet());
             Slider& trail = control<Slider>(at("SinglePlanetOptionsDialog/TrailSizeSlider"));
             for (const float length : {3.0f, 8.0f, 12.0f}) {
                 trail.setValue(length);
                 runFrames(1);
             }
         }},
        {"look", "options", [] {
             Planet& body = *PlanetsModel::getLargestPlanet();
             openOptionsOf(body);
             tap(at("SinglePlanetOptionsDialog/ChangePlanetTypeButton"));
             runFrames(1);
             const auto& skins = PlanetsMaterials::allSkins;
             const std::string skin = skins.front() != body.Data.MaterialId ? skins.front() : skins.back();
             tap(std::string(SinglePlanetOptionsSkinsInit::itemsHierarchyPath) + skin);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SystemFile::Entries before = bodyRows();
        row.act();
        ASSERT_NE(bodyRows(), before);
        tap(at("UndoButton"));
        EXPECT_EQ(bodyRows(), before);
        EXPECT_EQ(pendingToast(), std::string("undone: ") + row.action);
        // A dialog left open shows the body as it is again, and its controls reach that body.
        if (SinglePlanetOptionsInit* options = SinglePlanetOptionsInit::whileOpen()) {
            Planet* shown = options->planetToUpdate.get();
            ASSERT_NE(shown, nullptr);
            Slider& trail = control<Slider>(at("SinglePlanetOptionsDialog/TrailSizeSlider"));
            EXPECT_FLOAT_EQ(trail.value(), shown->Data.TrailTime);
            trail.setValue(5.0f);
            EXPECT_FLOAT_EQ(shown->Data.TrailTime, 5.0f);
            tap(at("SinglePlanetOptionsDialog/CloseButton"));
            tap(at("UndoButton"));
            EXPECT_EQ(bodyRows(), before);
        }
    }
}

TEST_F(SystemTimelineTest, CtrlZUndoesAndAChangeInThePastDropsTheFuture) {
    runUntilStep(30);
    openMenu("AddMenuToggle");
    tapAt({900.0f, 300.0f});
    const std::int64_t beforeRelease = PlanetsModel::stepsRun;
    tapAt({900.0f, 300.0f});
    const std::size_t withBody = PlanetsModel::planets.size();
    runUntilStep(beforeRelease + 40);
    Input::pressKey("ctrl+z");
    runFrames(1);
    EXPECT_EQ(PlanetsModel::planets.size(), withBody - 1);
    EXPECT_GE(PlanetsModel::stepsRun, beforeRelease);
    EXPECT_LE(PlanetsModel::stepsRun, beforeRelease + 2);

    runUntilStep(beforeRelease + 60);
    control<Slider>(at("TimelineSlider")).setValue(0.0f);
    runFrames(1);
    const std::int64_t past = PlanetsModel::stepsRun;
    openMenu("RemoveMenuToggle");
    tapAt(screenPointOf(*PlanetsModel::getLargestPlanet()));
    EXPECT_FALSE(timeline().isRewound());
    EXPECT_EQ(timeline().timeline.lastStep(), past);
}

}  // namespace
}  // namespace orbavel
