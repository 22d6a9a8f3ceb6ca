/*
 * Checks contact reports between spheres, ray casts against them, and the pair search underneath.
 * In the fixture, bodies carry a sphere and a Recorder writing to a shared log; tests move them,
 * run frames and read which reports arrived. A pair is reported to both sides when its contact
 * begins and not again until it has ended, so most tests depend on the state left by the frame
 * before. The last test leaves the world out and compares SortAndSweep with a plain check of all
 * pairs on moving data.
 */
#include "engine/Contacts.h"

#include <algorithm>
#include <random>

#include "engine/ContactSphere.h"
#include "engine/World.h"
#include "Recorder.h"
#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

using testing::Log;
using testing::Recorder;

class ContactsTest : public testing::OrbavelTest {
protected:
    // A sphere's radius is half its largest world scale, so the default scale of 2 gives radius 1,
    // and two default bodies touch below a distance of 2.
    GameObject& body(const char* name, Vector3 at, float scale = 2.0f) {
        GameObject& object = GameObject::create(name);
        object.transform().setPosition(at);
        object.transform().setLocalScale(Vector3(scale));
        object.addComponent<ContactSphere>();
        object.addComponent<Recorder>(log);
        return object;
    }
    // Returns the lines that start with "trigger" and empties the whole log, so each call covers
    // just the time since the last one. Calling it twice without a frame between gives an empty
    // second result.
    Log triggers() {
        Log only;
        for (const auto& line : log) {
            if (line.rfind("trigger", 0) == 0) only.push_back(line);
        }
        log.clear();
        return only;
    }
    Log log;
};

TEST_F(ContactsTest, FirstOverlapIsReportedOnceToBothSides) {
    body("A", {0, 0, 0});
    GameObject& b = body("B", {5, 0, 0});
    // A frame with the bodies apart sets the starting state, so that the later move counts as a
    // new contact.
    runFrames(1);
    EXPECT_TRUE(triggers().empty());

    b.transform().setPosition({1.5f, 0, 0});  // radii 1 + 1 > 1.5
    runFrames(1);
    EXPECT_EQ(triggers(), (Log{"trigger B", "trigger A"}));
    runFrames(3);
    EXPECT_TRUE(triggers().empty()) << "still touching: no new report";

    b.transform().setPosition({5, 0, 0});
    runFrames(1);
    b.transform().setPosition({1.9f, 0, 0});
    runFrames(1);
    EXPECT_EQ(triggers(), (Log{"trigger B", "trigger A"})) << "again after separating";
}

TEST_F(ContactsTest, ReportsArriveBeforeTheFrameUpdates) {
    body("A", {0, 0, 0});
    GameObject& b = body("B", {5, 0, 0});
    runFrames(1);
    log.clear();
    b.transform().setPosition({1, 0, 0});
    runFrames(1);
    // Reports come first, then both updates, then both late updates: a component can act in update
    // on a contact found in the same frame.
    EXPECT_EQ(log, (Log{"trigger B", "trigger A", "update", "update", "lateUpdate", "lateUpdate"}));
}

// The distance equals the sum of the radii, 1 + 1 = 2, and the comparison is strict.
TEST_F(ContactsTest, TouchingExactlyIsNoContact) {
    body("A", {0, 0, 0});
    body("B", {2, 0, 0});
    runFrames(2);
    EXPECT_TRUE(triggers().empty());
}

// Radii are 0.5 each. Halfway through the move both bodies are at x = 0 and 0.5 apart, less than
// 1, although they are about 200 apart at both passes. Testing end positions alone would miss
// this.
TEST_F(ContactsTest, FastPairThatCrossedBetweenPassesIsCaught) {
    GameObject& a = body("A", {-100, 0, 0}, 1.0f);
    GameObject& b = body("B", {100, 0.5f, 0}, 1.0f);
    runFrames(1);
    a.transform().setPosition({100, 0, 0});  // they swapped sides, never overlapping at a pass
    b.transform().setPosition({-100, 0.5f, 0});
    runFrames(1);
    EXPECT_EQ(triggers(), (Log{"trigger B", "trigger A"}));
    runFrames(1);
    EXPECT_TRUE(triggers().empty());
}

// Both travel 200 units, yet stay 3 apart. What counts is the motion of one relative to the other,
// which is zero here, not the length of their paths.
TEST_F(ContactsTest, PairMovingSideBySideIsNoContact) {
    GameObject& a = body("A", {-100, 0, 0}, 1.0f);
    GameObject& b = body("B", {-100, 3, 0}, 1.0f);
    runFrames(1);
    a.transform().setPosition({100, 0, 0});
    b.transform().setPosition({100, 3, 0});
    runFrames(1);
    EXPECT_TRUE(triggers().empty());
}

TEST_F(ContactsTest, RadiusFollowsTheLargestWorldScale) {
    GameObject& rig = GameObject::create("Rig");
    rig.transform().setLocalScale({1, 3, 1});
    GameObject& a = body("A", {0, 0, 0}, 1.0f);
    a.setParent(&rig, false);
    a.transform().setLocalScale({2, 1, 1});  // world (2, 3, 1): radius 1.5
    EXPECT_FLOAT_EQ(a.getComponent<ContactSphere>()->radius(), 1.5f);
    // Shows that the y scale inherited from the rig is used: with the x scale of 2 the radius
    // would be 1, and 1 + 0.5 would fall short of 1.9.
    body("B", {1.9f, 0, 0}, 1.0f);  // 1.5 + 0.5 > 1.9
    runFrames(1);
    EXPECT_EQ(triggers().size(), 2u);
}

TEST_F(ContactsTest, DisabledOrInactiveVolumesTakeNoPart) {
    GameObject& a = body("A", {0, 0, 0});
    GameObject& b = body("B", {0.5f, 0, 0});
    a.getComponent<ContactSphere>()->setEnabled(false);
    runFrames(1);
    EXPECT_TRUE(triggers().empty());
    // Coming from x = -10 the ray would meet A at -1 before B at -0.5, so hitting B proves that A
    // is skipped.
    EXPECT_EQ(&Contacts::raycast({{-10, 0, 0}, {1, 0, 0}})->object(), &b) << "the ray passes through A";
    a.getComponent<ContactSphere>()->setEnabled(true);
    b.setActive(false);
    runFrames(1);
    EXPECT_TRUE(triggers().empty());
    b.setActive(true);
    runFrames(1);
    // The bodies have overlapped throughout; the contact counts as new once both take part.
    EXPECT_EQ(triggers().size(), 2u);
}

TEST_F(ContactsTest, ReportDestroyingTheOtherStopsItsHalf) {
    struct Eater : Component {
        void onTriggerEnter(GameObject& other) override { other.destroy(); }
    };
    // A has no Recorder, so a trigger line in the log could come from B alone.
    GameObject& a = GameObject::create("A");
    a.addComponent<ContactSphere>();
    a.addComponent<Eater>();
    body("B", {0.5f, 0, 0});
    runFrames(1);
    EXPECT_TRUE(triggers().empty()) << "B was being destroyed before its own report";
    EXPECT_EQ(GameObject::find("B"), nullptr);
}

TEST_F(ContactsTest, SpheresOfOneContactGroupAreNotReportedUntilTheyLeaveIt) {
    GameObject& a = body("A", {0, 0, 0});
    GameObject& b = body("B", {1, 0, 0});
    body("C", {0.5f, 0, 0});
    a.getComponent<ContactSphere>()->setContactGroup(7);
    b.getComponent<ContactSphere>()->setContactGroup(7);
    runFrames(1);
    Log reported = triggers();
    // Sorted because the order of the pairs is not being tested. A-C and B-C give two reports
    // each, four lines in all.
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported, (Log{"trigger A", "trigger B", "trigger C", "trigger C"})) << "A-B left out";
    runFrames(2);
    EXPECT_TRUE(triggers().empty());
    // Group 0 stands for no group.
    b.getComponent<ContactSphere>()->setContactGroup(0);
    runFrames(1);
    EXPECT_EQ(triggers(), (Log{"trigger B", "trigger A"})) << "out of the group the touching pair is new";
}

// Each report joins its pair's spheres into one group at once, as the game joins touching bodies
// into one pending merge: the sweep then passes over the pairs of that group it has not reached.
TEST_F(ContactsTest, AReportThatGroupsSpheresSparesTheSweepTheirLaterPairs) {
    struct Joiner : Component {
        void onTriggerEnter(GameObject& other) override {
            ++*reports;
            getComponent<ContactSphere>()->setContactGroup(1);
            other.getComponent<ContactSphere>()->setContactGroup(1);
        }
        // Set right after the component is added and before the first frame, so it is not null
        // when a report arrives.
        int* reports = nullptr;
    };
    int reports = 0;
    // The stack is 0.299 long and the radii are 0.5, so all 300 × 299 / 2 = 44850 pairs overlap.
    // Joining them into one group takes just 299 pairs, which makes 598 reports.
    constexpr int STACK = 300;
    for (int i = 0; i < STACK; ++i) {
        GameObject& object = GameObject::create("S");
        object.transform().setPosition({0.001f * float(i), 0, 0});
        object.addComponent<ContactSphere>();
        object.addComponent<Joiner>().reports = &reports;
    }
    runFrames(1);
    EXPECT_EQ(reports, 2 * (STACK - 1)) << "one pair per sphere joining, reported to both sides";
}

TEST_F(ContactsTest, RaysReturnHitsNearestFirst) {
    GameObject& far = body("Far", {0, 0, 30});
    GameObject& near = body("Near", {0, 0.5f, 10});
    body("Aside", {5, 0, 20});
    body("Behind", {0, 0, -10});
    // The direction has length 2 on purpose: distances must still come out in world units, such as
    // 30 - 1 = 29 for Far.
    const Ray ray{{0, 0, 0}, {0, 0, 2}};
    const auto hits = Contacts::raycastAll(ray);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(&hits[0].object(), &near);
    EXPECT_EQ(&hits[1].object(), &far);
    EXPECT_NEAR(hits[1].distance, 29.0f, 1e-4f);
    EXPECT_NEAR(hits[1].point.z, 29.0f, 1e-4f);
    EXPECT_EQ(&Contacts::raycast(ray)->object(), &near);
    // Near's surface is met at about 9.13, beyond the limit of 5.
    EXPECT_FALSE(Contacts::raycast(ray, 5.0f).has_value());
    // The start is 0.5 from Near's centre, inside its radius of 1, and a sphere that holds the
    // start is not hit.
    EXPECT_EQ(&Contacts::raycast({{0, 0, 10}, {0, 0, 1}})->object(), &far) << "starting inside Near";
}

// The sweep must find exactly what all pairs find, frame after frame as bodies drift (the kept
// order is repaired by insertion sort) and when the spread turns to another axis (full sort).
TEST(SortAndSweep, AgreesWithAllPairsOverMovingScenes) {
    // A fixed seed gives the same sequence on each run, so a failing frame can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    SweptSpheres spheres;
    const std::size_t n = 300;
    spheres.resize(n);
    std::vector<Vector3> speed(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The spread is about 400 along x against 20 and 40 on the other axes, which makes x the
        // first sweep axis.
        spheres.x1[i] = 200 * unit(random);
        spheres.y1[i] = 10 * unit(random);
        spheres.z1[i] = 20 * unit(random);
        spheres.radius[i] = 2 + unit(random);
        // Every seventeenth sphere, from index 0 on, is not live, so both searches also have to
        // agree on leaving spheres out.
        spheres.live[i] = i % 17 != 0;
        speed[i] = {3 * unit(random), 3 * unit(random), 3 * unit(random)};
    }
    SortAndSweep sweep;
    std::vector<SpherePair> swept, reference;
    int axesSeen = 0;
    std::size_t pairsSeen = 0;
    for (int frame = 0; frame < 40; ++frame) {
        SCOPED_TRACE(frame);
        // The last end position becomes the new start, so each sphere covers a continuous path
        // over the frames.
        for (std::size_t i = 0; i < n; ++i) {
            spheres.x0[i] = spheres.x1[i];
            spheres.y0[i] = spheres.y1[i];
            spheres.z0[i] = spheres.z1[i];
            // From frame 20 the scene stretches along z until that axis spreads widest.
            const float stretch = frame >= 20 ? 1.25f : 1.0f;
            spheres.x1[i] += speed[i].x;
            spheres.y1[i] += speed[i].y;
            spheres.z1[i] = spheres.z1[i] * stretch + speed[i].z;
        }
        swept.clear();
        reference.clear();
        sweep.findPairs(spheres, swept);
        findPairsAllPairs(spheres, reference);
        // The sweep finds pairs in the order of its axis, so they are sorted to match the
        // reference before comparing.
        std::sort(swept.begin(), swept.end());
        EXPECT_EQ(swept, reference);
        // One bit per axis used: x sets 1, z sets 4. The final check also fails if y was ever
        // chosen.
        axesSeen |= 1 << sweep.axis();
        pairsSeen += reference.size();
    }
    EXPECT_EQ(axesSeen, (1 << 0) | (1 << 2)) << "the scene was meant to switch from x to z";
    // Guards against a scene with hardly any contacts, where two empty lists would agree.
    EXPECT_GT(pairsSeen, 100u);
}

}  // namespace
}  // namespace orbavel
