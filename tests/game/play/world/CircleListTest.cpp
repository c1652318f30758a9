// Circle lists: a walk through the broad phase meets every circle a test hits, in list order,
// exactly as the walk over the whole list, while circles move, jump, grow and go; a visit that
// changes the list hands the rest of the walk to the plain order.
#include <gtest/gtest.h>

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
    static CollisionCircle* circleOf(BasicLink* e) {
        return static_cast<CollisionCircle*>(static_cast<ObjectReference*>(e)->getTarget());
    }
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

} // namespace
