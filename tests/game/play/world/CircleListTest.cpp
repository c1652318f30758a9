// Circle lists: a walk through the broad phase meets every circle a test hits, in list order,
// exactly as the walk over the whole list, while circles move, jump, grow and go; a visit that
// changes the list hands the rest of the walk to the plain order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "render/device/RenderDevice.h"
#include "screens/ObjectReference.h"
#include "world/CircleList.h"
#include "world/CollisionCircle.h"
#include "world/GameObject.h"

namespace {

// Game objects with one circle each in a circle list, moved by their owners frame by frame.
struct CircleListWorld {
    int32_t frameNumber = 1;
    CircleList list;
    std::vector<std::unique_ptr<GameObject>> owners;

    CircleListWorld() { render_device::publishFrameNumber(&frameNumber); }
    ~CircleListWorld() {
        list.deleteChildren();
        owners.clear();
        render_device::publishFrameNumber(nullptr);
    }
    CollisionCircle* add(float x, float y, float radius) {
        owners.emplace_back(new GameObject());
        GameObject* owner = owners.back().get();
        owner->setPosition(x, y, 0.0f);
        auto* circle = new CollisionCircle();
        owner->collisionCircles.addChild(circle);
        circle->local_setup(owner, 0.0f, 0.0f, 0.0f, radius);
        list.add(circle);
        return circle;
    }
    static CollisionCircle* circleOf(BasicLink* e) { return CircleList::circleOf(e); }
};

// The circles a test hits, in the order a walk meets them.
template <class Walk, class Test>
std::vector<CollisionCircle*> hitsOf(Walk walk, Test test, int* visits = nullptr) {
    std::vector<CollisionCircle*> hits;
    walk([&](BasicLink* e) {
        if (visits) ++*visits;
        CollisionCircle* c = CircleListWorld::circleOf(e);
        if (c && test(c)) hits.push_back(c);
        return false;
    });
    return hits;
}

TEST(CircleListTest, WalksNearMeetTheHitsOfTheWholeListInItsOrder) {
    CircleListWorld world;
    std::mt19937 random(56);
    std::uniform_real_distribution<float> place(-2000.0f, 2000.0f), unit(0.0f, 1.0f);
    for (int i = 0; i < 400; ++i) {
        // Mostly enemies, some large (kept aside from the cells), one of no size.
        const float radius = i == 7 ? 0.0f : i % 50 == 0 ? 300.0f : 1.0f + 40.0f * unit(random);
        world.add(place(random), place(random), radius);
    }
    // Some circles twice, as a list may hold them.
    for (int i = 0; i < 400; i += 37) world.list.add(static_cast<CollisionCircle*>(world.owners[size_t(i)]->collisionCircles.firstChild));

    int nearVisits = 0, allVisits = 0, hitCount = 0;
    for (int frame = 0; frame < 12; ++frame) {
        ++world.frameNumber;
        for (size_t i = 0; i < world.owners.size(); ++i) {
            GameObject* o = world.owners[i].get();
            // Drifting, some jumping far (long sweeps), one far out, one shrinking.
            const float jump = i % 29 == 0 ? 600.0f : 12.0f;
            o->scale = V3(i == 11 ? 1.0f / float(frame + 1) : 1.0f, 1.0f, 1.0f);
            o->setPosition(o->position.x + jump * (unit(random) - 0.5f), o->position.y + jump * (unit(random) - 0.5f),
                           0.0f);
            if (i == 13) o->setPosition(3.0e7f, -4.0e7f, 0.0f);
        }
        for (int q = 0; q < 60; ++q) {
            const V3 p(place(random), place(random), 0.0f);
            const float margin = 30.0f * unit(random) - 5.0f; // negative margins happen too
            const float angle = 6.3f * unit(random), length = 1500.0f * unit(random), half = 20.0f * unit(random);
            CollisionCircle* own = world.circleOf(world.list.firstChild->next);
            const auto overlap = [&](CollisionCircle* c) { return c->overlaps(p, margin); };
            const auto sweep = [&](CollisionCircle* c) { return c->sweepTest(p, margin); };
            const auto beam = [&](CollisionCircle* c) {
                float d = 0.0f, a = 0.0f;
                return c->beamTest(p, angle, length, half, false, &d, &a);
            };
            const auto crash = [&](CollisionCircle* c) { return own->sweepTestCircle(c); };
            const auto near = [&](const CircleBox& box) {
                return [&world, box](auto visit) { world.list.walkNear(box, visit); };
            };
            const auto all = [&](auto visit) { world.list.walkAll(visit); };
            const auto expectSame = [&](auto test, const CircleBox& box, const char* what) {
                const auto expected = hitsOf(all, test, &allVisits);
                EXPECT_EQ(hitsOf(near(box), test, &nearVisits), expected) << what << " frame " << frame << " query " << q;
                hitCount += int(expected.size());
            };
            expectSame(overlap, CircleBox::around(p, margin), "overlap");
            expectSame(sweep, CircleBox::around(p, margin), "sweep");
            expectSame(beam, CircleBox::beam(p, angle, length, half), "beam");
            expectSame(crash, CircleBox::path(*own), "crash");
        }
    }
    EXPECT_GT(hitCount, 500) << "the tests must hit something to compare";
    EXPECT_LT(nearVisits * 4, allVisits) << "the broad phase must leave most circles out";
}

TEST(CircleListTest, AVisitThatChangesTheListHandsTheRestToThePlainWalk) {
    CircleListWorld world;
    for (int i = 0; i < 20; ++i) world.add(1000.0f + 100.0f * float(i), 0.0f, 5.0f);
    CollisionCircle* first = world.add(0.0f, 0.0f, 5.0f);
    CollisionCircle* far = world.add(5000.0f, 0.0f, 5.0f);
    std::vector<CollisionCircle*> hits;
    CollisionCircle* appended = nullptr;
    world.list.walkNear(CircleBox::around(V3(), 1.0f), [&](BasicLink* e) {
        CollisionCircle* c = CircleListWorld::circleOf(e);
        if (!c || !c->overlaps(V3(), 1.0f)) return false;
        hits.push_back(c);
        if (c == first) {
            // The hit moves a circle that was far away onto the point and appends another.
            far->owner->setPosition(0.0f, 0.0f, 0.0f);
            appended = world.add(0.0f, 0.0f, 5.0f);
        }
        return false;
    });
    EXPECT_EQ(hits, (std::vector<CollisionCircle*>{first, far, appended}));
}

TEST(CircleListTest, CirclesAndNodesMayGoInAnyOrder) {
    CircleListWorld world;
    for (int i = 0; i < 30; ++i) world.add(float(i) * 10.0f, 0.0f, 4.0f);
    // An owner goes: its node stays with no circle until the list drops it.
    world.owners[3].reset();
    BasicLink* orphan = world.list.firstChild->next->next->next;
    EXPECT_EQ(CircleListWorld::circleOf(orphan), nullptr);
    int visits = 0;
    world.list.walkNear(CircleBox::around(V3(30.0f, 0.0f, 0.0f), 2.0f), [&](BasicLink* e) {
        EXPECT_NE(e, orphan);
        ++visits;
        return false;
    });
    EXPECT_GT(visits, 0);
    delete orphan;
    // A node of another kind makes every walk plain: it is met like the rest.
    world.list.addChild(new ObjectReference(nullptr));
    visits = 0;
    world.list.walkNear(CircleBox::around(V3(30.0f, 0.0f, 0.0f), 2.0f), [&](BasicLink*) {
        ++visits;
        return false;
    });
    EXPECT_EQ(visits, world.list.countChildren());
    // The nodes go before their circles here; the fixture's end takes them the other way.
    world.list.deleteChildren();
    world.add(0.0f, 0.0f, 1.0f);
}

// The overlap test at p through the broad phase meets exactly the hits of the whole list, in
// its order, and no node whose circle went; returns the number of hits.
int expectOverlapsAsPlain(CircleListWorld& world, const V3& p, float margin, int round, int query) {
    std::vector<CollisionCircle*> expected, met;
    world.list.walkAll([&](BasicLink* e) {
        CollisionCircle* c = CircleListWorld::circleOf(e);
        if (c && c->overlaps(p, margin)) expected.push_back(c);
        return false;
    });
    world.list.walkNear(CircleBox::around(p, margin), [&](BasicLink* e) {
        CollisionCircle* c = CircleListWorld::circleOf(e);
        EXPECT_NE(c, nullptr) << "a node whose circle went is met by no walk";
        if (c && c->overlaps(p, margin)) met.push_back(c);
        return false;
    });
    EXPECT_EQ(met, expected) << "round " << round << " query " << query;
    return int(expected.size());
}

// The grid's slots are taken again as circles and nodes go and come: a walk still meets the
// hits of the whole list in its order (a new node's slot may be an older one's), a node whose
// circle went is met by no walk while it waits for the prune, and the grid grows past its
// first buckets while slots are held and freed.
TEST(CircleListTest, SlotsTakenAgainKeepTheWalksAsThePlainOnes) {
    CircleListWorld world;
    std::mt19937 random(23);
    std::uniform_real_distribution<float> place(-1500.0f, 1500.0f), unit(0.0f, 1.0f);
    std::vector<BasicLink*> gone;
    int hitCount = 0;
    for (int round = 0; round < 8; ++round) {
        ++world.frameNumber;
        for (int i = 0; i < 500; ++i) world.add(place(random), place(random), 2.0f + 20.0f * unit(random));
        // A tenth of the owners go with their circles (their nodes stay, stale), and some
        // nodes leave the list at once.
        for (auto& owner : world.owners)
            if (owner && unit(random) < 0.1f) owner.reset();
        for (BasicLink* e = world.list.firstChild; e;) {
            BasicLink* next = e->next;
            if (CircleListWorld::circleOf(e) && unit(random) < 0.05f) delete e;
            e = next;
        }
        for (auto& owner : world.owners)
            if (owner) owner->setPosition(owner->position.x + 8.0f, owner->position.y - 5.0f, 0.0f);
        for (int q = 0; q < 40; ++q) {
            const V3 p(place(random), place(random), 0.0f);
            hitCount += expectOverlapsAsPlain(world, p, 60.0f * unit(random), round, q);
        }
        // Every other round the stale nodes wait for the next one's new circles.
        if (round % 2 == 1) world.list.pruneGone();
    }
    int live = 0;
    world.list.walkAll([&](BasicLink* e) {
        live += CircleListWorld::circleOf(e) ? 1 : 0;
        return false;
    });
    EXPECT_GT(live, 2100) << "the grid must grow past its first buckets (two filed entries a bucket)";
    EXPECT_GT(hitCount, 200) << "the tests must hit something to compare";
}

// Crowded cells: hundreds of circles share each cell, many cover several cells (up to the most
// one entry is filed in), and every frame some cross into other cells, grow past the most and
// shrink back, or go, while others come; a cell's bucket fills the holes its leavers make with
// its last reference. Walks still meet exactly the hits of the whole list, in its order.
TEST(CircleListTest, CrowdedCellsKeepTheWalksAsThePlainOnesWhileCirclesCrossThem) {
    CircleListWorld world;
    std::mt19937 random(71);
    std::uniform_real_distribution<float> place(-150.0f, 150.0f), unit(0.0f, 1.0f);
    for (int i = 0; i < 1500; ++i) world.add(place(random), place(random), i % 3 == 0 ? 40.0f * unit(random) : 3.0f);
    int hitCount = 0;
    for (int frame = 0; frame < 20; ++frame) {
        ++world.frameNumber;
        for (size_t i = 0; i < world.owners.size(); ++i) {
            GameObject* o = world.owners[i].get();
            if (!o) continue;
            if (unit(random) < 0.02f) {
                world.owners[i].reset();
                continue;
            }
            // Grown past the most cells one entry is filed in, then back.
            o->scale = V3(i % 97 == 0 && frame % 2 == 0 ? 4.0f : 1.0f, 1.0f, 1.0f);
            const float step = i % 5 == 0 ? 70.0f : 10.0f;
            o->setPosition(std::clamp(o->position.x + step * (unit(random) - 0.5f), -150.0f, 150.0f),
                           std::clamp(o->position.y + step * (unit(random) - 0.5f), -150.0f, 150.0f), 0.0f);
        }
        for (int i = 0; i < 30; ++i) world.add(place(random), place(random), 3.0f);
        if (frame % 4 == 3) world.list.pruneGone();
        for (int q = 0; q < 25; ++q) {
            const V3 p(place(random), place(random), 0.0f);
            hitCount += expectOverlapsAsPlain(world, p, 10.0f * unit(random), frame, q);
        }
    }
    EXPECT_GT(hitCount, 2000) << "the tests must hit something to compare";
}

// The controller prunes its lists once a frame, and only a list that lost a circle (or holds
// nodes of another kind) is walked: whichever way a circle goes, its node is dropped at the
// next prune and no other node is.
TEST(CircleListTest, APruneDropsTheNodesOfEveryCircleThatWentAndNoOther) {
    CircleListWorld world;
    for (int i = 0; i < 12; ++i) world.add(float(i) * 10.0f, 0.0f, 4.0f);
    const auto circles = [&] {
        std::vector<CollisionCircle*> held;
        for (BasicLink* e = world.list.firstChild; e; e = e->next) held.push_back(CircleListWorld::circleOf(e));
        return held;
    };
    const std::vector<CollisionCircle*> before = circles();
    world.list.pruneGone();
    EXPECT_EQ(circles(), before);
    // An owner goes with its circle, and a circle goes from its owner alone.
    world.owners[2].reset();
    delete world.owners[5]->collisionCircles.firstChild;
    world.list.pruneGone();
    std::vector<CollisionCircle*> expected = before;
    expected.erase(expected.begin() + 5);
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(circles(), expected);
    // A node appended for no circle, and a node of another kind whose circle then goes.
    world.list.add(nullptr);
    world.list.pruneGone();
    EXPECT_EQ(circles(), expected);
    world.list.addChild(new ObjectReference(static_cast<CollisionCircle*>(world.owners[7]->collisionCircles.firstChild)));
    world.list.pruneGone();
    expected.push_back(expected[5]);
    EXPECT_EQ(circles(), expected);
    world.owners[7].reset();
    world.list.pruneGone();
    expected.erase(expected.begin() + 5);
    expected.pop_back();
    EXPECT_EQ(circles(), expected);
}

} // namespace
