// Clearing a big system the ways a player does: the Remove menu's "Remove all", and loading
// another system over it. Thousands of bodies leave in one frame; the scene must come out whole.
#include <algorithm>

#include "GameSceneTest.h"
#include "engine/World.h"
#include "simulation/Planet.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {
namespace {

constexpr int BIG = 3000;

// Asteroids on a wide grid, far enough apart that none of them meet.
SaveGameData asteroidGrid(int count, float spacing) {
    SaveGameData system;
    system.SaveName = "grid";
    system.useRealisticGravityEngine = true;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 at{static_cast<float>(i % 60) * spacing, static_cast<float>(i / 60) * spacing, 0.0f};
        system.PlanetsData.push_back(
            PlanetsModel::makePlanetData(10.0f, at, glm::vec3(0.0f), glm::vec3(0.0f), 1.0f, i == 0, "ASTEROID"));
    }
    return system;
}

std::vector<Handle<GameObject>> bodyHandles() {
    std::vector<Handle<GameObject>> handles;
    for (Planet* planet : PlanetsModel::planets) handles.emplace_back(&planet->gameObject());
    return handles;
}

// Records how many bodies are still listed when its object's end comes.
class ListedAtEnd : public Component {
public:
    explicit ListedAtEnd(std::size_t& listed) : listed(&listed) {}
    void onDestroy() override { *listed = PlanetsModel::planets.size(); }
    std::size_t* listed;  // owned by the test
};

class ClearSystemTest : public testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        ModuleGameDataManager::setGameSpecificData(asteroidGrid(BIG, 500.0f));
        openScreen("GameScene");
        ASSERT_EQ(PlanetsModel::planets.size(), static_cast<std::size_t>(BIG));
    }

    // Every root is a live object, listed once, and knows its own place among the roots.
    static void expectRootsWhole() {
        const auto& roots = World::roots();
        for (std::size_t i = 0; i < roots.size(); ++i) {
            ASSERT_NE(roots[i], nullptr) << "root " << i;
            EXPECT_EQ(roots[i]->siblingIndex(), i);
            EXPECT_EQ(std::count(roots.begin(), roots.end(), roots[i]), 1);
        }
    }
};

TEST_F(ClearSystemTest, RemoveAllTakesEveryBodyAndTheSceneGoesOn) {
    const std::vector<Handle<GameObject>> bodies = bodyHandles();
    const std::size_t rootsBefore = World::roots().size();
    tap("/Canvas/Menu/RemoveMenuToggle");
    runFrames(20);
    tap("/Canvas/Menu/RemoveMenu/RemoveAllButton");

    EXPECT_TRUE(PlanetsModel::planets.empty());
    EXPECT_TRUE(std::none_of(bodies.begin(), bodies.end(), [](const auto& body) { return bool(body); }));
    EXPECT_EQ(World::roots().size(), rootsBefore - BIG);
    expectRootsWhole();
    EXPECT_EQ(control<Text>("/Canvas/PlanetsCountText").text, "placed: 0");

    // New bodies join the emptied list and leave it again one at a time.
    Planet* first = PlanetsModel::addPlanet(10.0f, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 1.0f, false, "ASTEROID");
    Planet* second = PlanetsModel::addPlanet(10.0f, {900, 0, 0}, {0, 0, 0}, {0, 0, 0}, 1.0f, false, "ASTEROID");
    PlanetsModel::removePlanet(first);
    runFrames(1);
    EXPECT_EQ(PlanetsModel::planets, std::vector<Planet*>{second});
    expectRootsWhole();
}

TEST_F(ClearSystemTest, LoadingAnotherSystemReplacesABigOneWhole) {
    const std::vector<Handle<GameObject>> bodies = bodyHandles();
    ModuleGameDataManager::setGameSpecificData(asteroidGrid(3, 2000.0f));
    openScreen("GameScene");

    EXPECT_TRUE(std::none_of(bodies.begin(), bodies.end(), [](const auto& body) { return bool(body); }));
    ASSERT_EQ(PlanetsModel::planets.size(), 3u);
    for (const Planet* planet : PlanetsModel::planets) EXPECT_TRUE(planet->gameObject().isLiveInHierarchy());
    expectRootsWhole();
    EXPECT_NE(GameObject::find("/Canvas/Menu/RemoveMenuToggle"), nullptr);
    EXPECT_EQ(control<Text>("/Canvas/PlanetsCountText").text, "placed: 1");
}

TEST_F(ClearSystemTest, ScreenChangeTakesEveryBodyOffTheListBeforeAnyBodyEnds) {
    // One pass for the whole list: were each body's end to take itself off, every end would close
    // the list's gaps again and the first body's end would still see the others listed.
    std::size_t listed = BIG;
    PlanetsModel::planets.front()->gameObject().addComponent<ListedAtEnd>(listed);
    ModuleGameDataManager::setGameSpecificData(asteroidGrid(3, 2000.0f));
    openScreen("GameScene");
    EXPECT_EQ(listed, 0u);
    EXPECT_EQ(PlanetsModel::planets.size(), 3u);
}

}  // namespace
}  // namespace orbavel
