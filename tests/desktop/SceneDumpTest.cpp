/*
 * Checks the JSON snapshot of a scene: dumpScene builds it from the objects living in the World,
 * and writeSceneDump puts the same content in a file. The screen name comes from the caller and is
 * stored beside the object list.
 */
#include "desktop/SceneDump.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/World.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "support/OrbavelTest.h"

namespace orbavel::desktop {
namespace {

class SceneDumpTest : public orbavel::testing::OrbavelTest {};

TEST_F(SceneDumpTest, ListsEveryObjectInTreeOrderWithWorldPositions) {
    GameObject& sun = GameObject::create("Sun");
    sun.setTag("Planet");
    sun.transform().setPosition({10.0f, 0.0f, 0.0f});
    sun.addComponent<MeshRenderer>();
    sun.addComponent<Light>();
    GameObject& moon = GameObject::create("Moon", &sun);
    moon.transform().setLocalPosition({0.0f, 5.0f, 0.0f});
    moon.setActive(false);
    GameObject::create("Camera");
    World::runFrame();

    const nlohmann::json dump = dumpScene("GameScene");
    EXPECT_EQ(dump["screen"], "GameScene");
    // Guards the indexing below, since reading past the end of a const json array is undefined.
    ASSERT_EQ(dump["objects"].size(), 3u);
    const nlohmann::json& first = dump["objects"][0];
    EXPECT_EQ(first["path"], "/Sun");
    EXPECT_EQ(first["tag"], "Planet");
    EXPECT_EQ(first["active"], true);
    EXPECT_EQ(first["components"], nlohmann::json::array({"MeshRenderer", "Light"}));
    EXPECT_EQ(first["position"], nlohmann::json::array({10.0, 0.0, 0.0}));
    const nlohmann::json& second = dump["objects"][1];
    EXPECT_EQ(second["path"], "/Sun/Moon");
    EXPECT_EQ(second["active"], false) << "inactive objects are listed too";
    // Moon's local (0, 5, 0) on top of Sun's (10, 0, 0): the dump holds world positions, for an
    // inactive child too.
    EXPECT_EQ(second["position"], nlohmann::json::array({10.0, 5.0, 0.0}));
    EXPECT_EQ(dump["objects"][2]["path"], "/Camera");
}

TEST_F(SceneDumpTest, WrittenFileIsTheDumpAndABadFolderIsAnError) {
    GameObject::create("Only");
    const auto file = tempDir() / "scene.json";
    writeSceneDump(file, "Main");
    std::ifstream in(file);
    const nlohmann::json read = nlohmann::json::parse(in);
    EXPECT_EQ(read, dumpScene("Main"));
    // A missing parent folder is not created, and the failure reaches the caller as an exception.
    EXPECT_THROW(writeSceneDump(tempDir() / "no-folder" / "scene.json", "Main"), std::runtime_error);
}

}  // namespace
}  // namespace orbavel::desktop
