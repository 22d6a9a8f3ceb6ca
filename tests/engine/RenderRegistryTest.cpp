/*
 * Checks that a renderer is in the registry of its type from the moment it is added until its
 * object is freed, and that a line's revision rises when its positions are set. Destruction takes
 * effect when a frame runs, so the removal is checked after one.
 */
#include "engine/render/RenderRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

class RenderRegistryTest : public testing::OrbavelTest {};

// Compares addresses and does not dereference the component, so a pointer to one already freed can
// still be looked up.
template <class T> bool listed(const T* component) {
    const auto& all = RenderRegistry<T>::all();
    return std::find(all.begin(), all.end(), component) != all.end();
}

TEST_F(RenderRegistryTest, RenderersAreListedFromCreationUntilFreed) {
    GameObject& a = GameObject::create("A");
    GameObject& b = GameObject::create("B");
    auto* first = &a.addComponent<MeshRenderer>();
    auto* second = &b.addComponent<MeshRenderer>();
    auto* line = &b.addComponent<LineRenderer>();
    EXPECT_TRUE(listed(first));
    EXPECT_TRUE(listed(second));
    EXPECT_TRUE(listed(line));
    // From the next frame on, first is a dangling pointer, good for nothing but the address
    // comparison in listed.
    a.destroy();
    World::runFrame();
    EXPECT_FALSE(listed(first)) << "gone with its object";
    EXPECT_TRUE(listed(second)) << "the entry swapped into the gap is still found";
    EXPECT_EQ(RenderRegistry<MeshRenderer>::all().size(), 1u);
}

TEST_F(RenderRegistryTest, SettingLinePositionsBumpsTheRevision) {
    auto& line = GameObject::create("Path").addComponent<LineRenderer>();
    const auto before = line.revision();
    line.setPositions({Vector3(0.0f), Vector3(1.0f)});
    EXPECT_GT(line.revision(), before);
    EXPECT_EQ(line.positions().size(), 2u);
}

}  // namespace
}  // namespace orbavel
