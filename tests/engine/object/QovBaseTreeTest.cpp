// The object tree: ticking and rendering with deletions, picking, destruction through the
// running role, the object list, and small queries.
#include <gtest/gtest.h>

#include "FatalTrap.h"
#include "ObjectFixture.h"
#include "ProbeObject.h"
#include "base/SharedRandom.h"

namespace {

struct QovBaseTree : ::testing::Test {
    ScopedObjectList objects;
    std::string log;

    ProbeObject* add(QovBase* parent, const char* name) {
        auto* o = new ProbeObject(name, &log);
        parent->addChild(o);
        return o;
    }
};

} // namespace

TEST_F(QovBaseTree, TickDestroysDeletedChildrenAndSkipsDisabledOnes) {
    ProbeObject root("root", &log);
    ProbeObject* a = add(&root, "a");
    add(a, "a1");
    ProbeObject* b = add(&root, "b");
    ProbeObject* c = add(&root, "c");
    ProbeObject* d = add(&root, "d");
    b->deleteSelfInTick = true; // removes itself during its own tick
    c->bDisabled = true;
    d->bDeleted = true; // marked before the tick: never ticked
    d->addChild(new ProbeObject("d1", &log));

    root.tick(0.0, 0.1);
    EXPECT_EQ(log, "tickroot ticka ticka1 tickb ~b ~d ~d1 ");
    EXPECT_EQ(root.countChildren(), 2); // a and the disabled c
    EXPECT_DOUBLE_EQ(root.timeInState, 0.1);

    log.clear();
    root.render();
    EXPECT_EQ(log, "renderroot rendera rendera1 ");
    log.clear();
    c->bDisabled = false;
    root.render();
    EXPECT_EQ(log, "renderroot rendera rendera1 renderc ");
    log.clear();
}

TEST_F(QovBaseTree, DeletedChildIsDestroyedByRenderToo) {
    ProbeObject root("root", &log);
    add(&root, "a")->bDeleted = true;
    add(&root, "b");
    root.render();
    EXPECT_EQ(log, "renderroot ~a renderb ");
    log.clear();
}

TEST_F(QovBaseTree, PickingCountsHitsTopmostFirst) {
    ProbeObject root("root", &log);
    ProbeObject* lower = add(&root, "lower");
    ProbeObject* upper = add(&root, "upper");
    ProbeObject* inner = add(upper, "inner");
    ProbeObject* hidden = add(&root, "hidden");
    ProbeObject* gone = add(&root, "gone");
    lower->mouseInside = upper->mouseInside = inner->mouseInside = true;
    hidden->mouseInside = gone->mouseInside = true;
    hidden->bDisabled = true;
    gone->bDeleted = true;

    struct Case {
        int counter;
        QovBase* expected;
    } cases[] = {{0, inner}, {1, upper}, {2, lower}, {3, nullptr}, {10, nullptr}};
    for (const Case& c : cases) {
        int counter = c.counter;
        EXPECT_EQ(root.pickObject(&counter), c.expected) << c.counter;
    }
    EXPECT_EQ(root.countChildren(), 4); // picking destroys nothing

    // An ancestor that ignores events makes its whole subtree unpickable.
    upper->bIgnoreEvents = true;
    int counter = 0;
    EXPECT_EQ(root.pickObject(&counter), lower);
    root.bIgnoreEvents = true;
    counter = 0;
    EXPECT_EQ(root.pickObject(&counter), nullptr);
    log.clear();
}

TEST_F(QovBaseTree, ObjectListHoldsEveryLiveObjectInCreationOrder) {
    EXPECT_EQ(objects.count(), 0);
    auto* first = new ProbeObject("first", nullptr);
    {
        ProbeObject second("second", nullptr);
        first->addChild(new ProbeObject("child", nullptr));
        EXPECT_EQ(objects.count(), 3);
        std::vector<std::string> names;
        objects.get().forEach([&](QovBase* o) { names.push_back(static_cast<ProbeObject*>(o)->name); });
        EXPECT_EQ(names, (std::vector<std::string>{"first", "second", "child"}));
    }
    EXPECT_EQ(objects.count(), 2);
    delete first;
    EXPECT_EQ(objects.count(), 0);

    // A broadcast may meet an object that destroys itself.
    auto* a = new ProbeObject("a", nullptr);
    auto* b = new ProbeObject("b", nullptr);
    int visits = 0;
    objects.get().forEach([&](QovBase* o) {
        ++visits;
        if (o == a) delete a;
    });
    EXPECT_EQ(visits, 2);
    EXPECT_EQ(objects.count(), 1);
    delete b;
}

TEST_F(QovBaseTree, ObjectsOutliveADiscardedList) {
    QovBase* survivor;
    {
        ScopedObjectList inner;
        survivor = new QovBase();
        EXPECT_EQ(inner.count(), 1);
    }
    delete survivor; // must not touch the discarded list
    EXPECT_EQ(objects.count(), 0);
}

TEST_F(QovBaseTree, NoObjectWithoutAPublishedList) {
    ObjectList* published = ObjectList::current();
    ObjectList::setCurrent(nullptr);
    EXPECT_FATAL(QovBase(), u"Assertion failed.");
    ObjectList::setCurrent(published);
}

TEST_F(QovBaseTree, DestroyRoutesRegisteredObjectsToTheNetworkDelete) {
    auto* unregistered = new ProbeObject("u", &log);
    auto* registered = new ProbeObject("r", &log);
    registered->objectUID = 7;

    // Without a running role both are deleted at once.
    {
        auto* alsoRegistered = new ProbeObject("r2", &log);
        alsoRegistered->objectUID = 8;
        alsoRegistered->destroy();
    }
    EXPECT_EQ(log, "~r2 ");

    ScopedRunningRole role;
    unregistered->destroy();
    registered->destroy();
    EXPECT_EQ(role.deletedUIDs, std::vector<int32_t>{7});
    EXPECT_EQ(log, "~r2 ~u ~r ");

    // A parent's destruction sends its registered children through the network delete too,
    // last child first.
    log.clear();
    auto* parent = new ProbeObject("p", &log);
    ProbeObject* c1 = add(parent, "c1");
    ProbeObject* c2 = add(parent, "c2");
    c1->objectUID = 11;
    c2->objectUID = 12;
    parent->destroy();
    EXPECT_EQ(role.deletedUIDs, (std::vector<int32_t>{7, 12, 11}));
    EXPECT_EQ(log, "~p ~c2 ~c1 ");

    // destroyChildren goes last to first, through destroy.
    log.clear();
    ProbeObject holder("h", &log);
    add(&holder, "x")->objectUID = 21;
    add(&holder, "y");
    holder.destroyChildren();
    EXPECT_EQ(log, "~y ~x ");
    EXPECT_EQ(role.deletedUIDs.back(), 21);
    EXPECT_EQ(holder.countChildren(), 0);
    log.clear();
}

TEST(QovBaseDeath, DeletingARegisteredObjectWhileARoleRunsIsFatal) {
    EXPECT_DEATH(
        {
            setFatalHandler(nullptr);
            ScopedRunningRole role;
            auto* o = new QovBase();
            o->objectUID = 5;
            delete o;
        },
        "Deletion of registered object 5 is not allowed \\(use NETDELETE instead\\)\\.");
}

TEST_F(QovBaseTree, RandomChildDrawsFromTheSharedGenerator) {
    ProbeObject parent("p", nullptr);
    EXPECT_EQ(parent.getRandomChild(), nullptr);

    seedSharedRandom(12345);
    ProbeObject* only = add(&parent, "only");
    EXPECT_EQ(parent.getRandomChild(), only);
    EXPECT_EQ(sharedRandomState(), 12345u); // nothing drawn

    ProbeObject* second = add(&parent, "second");
    ProbeObject* third = add(&parent, "third");
    second->bDeleted = true; // still counted: callers test bDeleted themselves
    third->bDisabled = true;
    QovBase* children[] = {only, second, third};
    uint32_t x = 12345;
    for (int i = 0; i < 20; ++i) {
        x = x * 214013u + 2531011u;
        EXPECT_EQ(parent.getRandomChild(), children[(x >> 16) % 3]) << i;
    }
    EXPECT_EQ(sharedRandomState(), x);
    log.clear();
}

TEST_F(QovBaseTree, SetChildrenDisabledLeavesDeletedChildrenAlone) {
    ProbeObject parent("p", nullptr);
    ProbeObject* a = add(&parent, "a");
    ProbeObject* b = add(&parent, "b");
    b->bDeleted = true;
    parent.setChildrenDisabled(true);
    EXPECT_TRUE(a->bDisabled);
    EXPECT_FALSE(b->bDisabled);
    parent.setChildrenDisabled(false);
    EXPECT_FALSE(a->bDisabled);
    log.clear();
}

TEST_F(QovBaseTree, FindContextWithoutAScreenIsFatal) {
    ProbeObject root("root", nullptr);
    ProbeObject* child = add(&root, "child");
    EXPECT_FATAL(child->findContext(), u"Could not find any Context object.");
    log.clear();
}
