/*
 * Checks the object tree: lookup by path, name and tag, world placement through parents,
 * reparenting, child order and component searches. Tests build small trees with GameObject::create
 * and query them directly, without running frames, so changes must show at once. Global lookups
 * skip inactive objects, while child and subtree lookups from a given object include them.
 * Placement is stored relative to the parent, and world values are worked out along the parent
 * chain in both directions.
 */
#include "engine/GameObject.h"

#include <glm/gtc/epsilon.hpp>

#include "engine/World.h"
#include "Near.h"
#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

using testing::expectNear;

class GameObjectTest : public testing::OrbavelTest {};


TEST_F(GameObjectTest, FindResolvesPathsOverActiveObjects) {
    // /Canvas/Menu/X, /Canvas/Menu (a second, inactive one)/Y, /Other/Menu/X
    GameObject& canvas = GameObject::create("Canvas");
    // Created before the active Menu of the same name, so a search that settled for the first
    // match would end here and never reach X.
    GameObject& hidden = GameObject::create("Menu", &canvas);
    hidden.setActive(false);
    GameObject& y = GameObject::create("Y", &hidden);
    GameObject& menu = GameObject::create("Menu", &canvas);
    GameObject& x = GameObject::create("X", &menu);
    GameObject& other = GameObject::create("Other");
    GameObject& otherX = GameObject::create("X", &GameObject::create("Menu", &other));

    struct Row { const char* path; GameObject* expected; };
    const Row rows[] = {
        {"/Canvas/Menu/X", &x},        // the first Menu is inactive, the search goes on to the next
        {"/Canvas/Menu", &menu},
        {"/Canvas/Menu/Y", nullptr},   // only under the inactive Menu
        {"/Other/Menu/X", &otherX},
        {"/Menu/X", nullptr},          // absolute: Menu is not a root
        {"Menu/X", &x},                // relative: first match in tree order
        {"X", &x},
        {"Other", &other},
        {"/Canvas/Missing", nullptr},
        {"", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(GameObject::find(row.path), row.expected);
    }
    EXPECT_EQ(hidden.findChild("Y"), &y) << "a child lookup sees inactive children";
    // Steps back in the same way: the first Menu has no X, so the second is tried.
    EXPECT_EQ(canvas.findChild("Menu/X"), &x);
    EXPECT_EQ(canvas.findInSubtree("Y"), &y) << "a subtree search goes depth first, inactive objects too";
    EXPECT_EQ(canvas.findInSubtree("Menu"), &hidden);
    // A subtree search starts with the object itself.
    EXPECT_EQ(canvas.findInSubtree("Canvas"), &canvas);
    EXPECT_EQ(menu.findInSubtree("Y"), nullptr);
}

TEST_F(GameObjectTest, RenamingIsSeenByTheNextLookup) {
    GameObject& object = GameObject::create("Old");
    object.setName("New");
    EXPECT_EQ(GameObject::find("/New"), &object);
    // The old path must stop matching as well, so a rename may leave no stale entry behind for
    // lookups.
    EXPECT_EQ(GameObject::find("/Old"), nullptr);
    EXPECT_EQ(object.path(), "/New");
}

TEST_F(GameObjectTest, FindWithTagSkipsInactiveObjects) {
    GameObject& off = GameObject::create("Off");
    // Comes first and has the tag, so returning A shows that it was passed over and not merely
    // found later.
    off.setTag("Planet");
    off.setActive(false);
    GameObject& a = GameObject::create("A");
    a.setTag("Planet");
    GameObject& b = GameObject::create("B", &a);
    b.setTag("Planet");
    EXPECT_EQ(GameObject::findWithTag("Planet"), &a);
    EXPECT_EQ(GameObject::findGameObjectsWithTag("Planet"), (std::vector<GameObject*>{&a, &b}));
    EXPECT_EQ(GameObject::findWithTag("None"), nullptr);
}

TEST_F(GameObjectTest, WorldTransformFollowsTheParentChain) {
    GameObject& rig = GameObject::create("Rig");
    rig.transform().setLocalPosition({10.0f, 0.0f, 0.0f});
    rig.transform().setLocalRotation(Math::euler({0.0f, 90.0f, 0.0f}));  // +z turns to +x
    rig.transform().setLocalScale(Vector3(2.0f));
    GameObject& body = GameObject::create("Body", &rig);
    body.transform().setLocalPosition({0.0f, 0.0f, 1.0f});
    // The local offset of 1 along z is scaled to 2, turned to +x and added to the rig's 10, which
    // gives 12.
    expectNear(body.transform().position(), {12.0f, 0.0f, 0.0f});
    expectNear(body.transform().forward(), {1.0f, 0.0f, 0.0f});
    expectNear(body.transform().lossyScale(), Vector3(2.0f));

    body.transform().setPosition({10.0f, 4.0f, 0.0f});
    // The way back: the world offset from the rig is 4 along y, which the turn leaves alone and
    // the scale of 2 halves.
    expectNear(body.transform().localPosition(), {0.0f, 2.0f, 0.0f});
    // Sets the world rotation, so the local one has to cancel the rig's quarter turn.
    body.transform().setRotation(Math::IDENTITY);
    expectNear(body.transform().forward(), Math::FORWARD);
}

TEST_F(GameObjectTest, ReparentingKeepsWorldPlacementUnlessAskedNot) {
    GameObject& rig = GameObject::create("Rig");
    rig.transform().setLocalPosition({5.0f, 0.0f, 0.0f});
    rig.transform().setLocalScale(Vector3(2.0f));
    GameObject& body = GameObject::create("Body");
    body.transform().setLocalPosition({7.0f, 0.0f, 0.0f});
    // World placement is kept by default: the local x becomes (7 - 5) / 2 = 1 and the local scale
    // drops to a half to offset the rig's 2.
    body.setParent(&rig);
    expectNear(body.transform().position(), {7.0f, 0.0f, 0.0f});
    expectNear(body.transform().localPosition(), {1.0f, 0.0f, 0.0f});
    expectNear(body.transform().lossyScale(), Vector3(1.0f));
    EXPECT_EQ(World::roots(), (std::vector<GameObject*>{&rig}));

    // With false the local values stay, so local x = 1 becomes world x = 1 and the body moves. It
    // rejoins the roots at the end.
    body.setParent(nullptr, false);
    expectNear(body.transform().position(), {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(World::roots(), (std::vector<GameObject*>{&rig, &body}));
}

// Hanging A under its own child would close a loop, and a walk up the parents would never end. The
// call leaves both links as they were.
TEST_F(GameObjectTest, ParentInsideOwnSubtreeIsRefused) {
    GameObject& a = GameObject::create("A");
    GameObject& b = GameObject::create("B", &a);
    a.setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST_F(GameObjectTest, ChildrenKeepTheirOrder) {
    GameObject& list = GameObject::create("List");
    GameObject& first = GameObject::create("1", &list);
    GameObject& second = GameObject::create("2", &list);
    GameObject& third = GameObject::create("3", &list);
    // Moving the last child to the front shifts the others back by one and keeps their order.
    third.setSiblingIndex(0);
    EXPECT_EQ(list.children(), (std::vector<GameObject*>{&third, &first, &second}));
    EXPECT_EQ(second.siblingIndex(), 2u);
    EXPECT_EQ(list.child(1), &first);
    // An index past the end gives null.
    EXPECT_EQ(list.child(3), nullptr);
}

// Loops prefetch these bytes for every body: they must hold the transform and stay a few lines.
TEST_F(GameObjectTest, PlaceBytesHoldTheTransformInAFewCacheLines) {
    const GameObject& object = GameObject::create("Body");
    const std::span<const std::byte> place = object.placeBytes();
    // Viewed as bytes so that its address can be compared with the span, which must cover the
    // transform from its first byte to its last.
    const auto* transform = reinterpret_cast<const std::byte*>(&object.transform());
    EXPECT_LE(place.data(), transform);
    EXPECT_GE(place.data() + place.size(), transform + sizeof(Transform));
    EXPECT_LE(place.size(), 3u * 64u);
}

// Two empty types, so the lookups can differ by component type alone.
class Marker : public Component {};
class OtherMarker : public Component {};

TEST_F(GameObjectTest, ComponentLookupsWalkTheTree) {
    GameObject& parent = GameObject::create("Parent");
    GameObject& child = GameObject::create("Child", &parent);
    Marker& marker = child.addComponent<Marker>();
    OtherMarker& other = parent.addComponent<OtherMarker>();
    EXPECT_EQ(child.getComponent<Marker>(), &marker);
    EXPECT_EQ(child.getComponent<OtherMarker>(), nullptr);
    // A lookup on a component searches its object, and so can return the component itself.
    EXPECT_EQ(marker.getComponent<Marker>(), &marker);
    EXPECT_EQ(parent.getComponentInChildren<Marker>(), &marker);
    EXPECT_EQ(child.getComponentInParent<OtherMarker>(), &other);
    child.setActive(false);
    // Inactive children are left out unless the caller passes true.
    EXPECT_EQ(parent.getComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(parent.getComponentInChildren<Marker>(true), &marker);
}

}  // namespace
}  // namespace orbavel
