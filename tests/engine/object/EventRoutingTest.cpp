// Event delivery through the tree (capture, target, bubble, ignored subtrees) and the
// reference notifications that travel the same way.
#include <gtest/gtest.h>

#include "ObjectFixture.h"
#include "ProbeObject.h"
#include "object/ReferenceLink.h"

namespace {

struct EventRouting : ::testing::Test {
    std::string log;
    ProbeObject root{"root", &log};
    ProbeObject* mid = nullptr;
    ProbeObject* leaf = nullptr;

    EventRouting() {
        mid = new ProbeObject("mid", &log);
        root.addChild(mid);
        leaf = new ProbeObject("leaf", &log);
        mid->addChild(leaf);
    }
    ~EventRouting() override { log.clear(); }

    std::string send(QovBase* target) {
        log.clear();
        QovEvent e;
        e.kind = QovEvent::FIRST_USER_KIND;
        e.target = target;
        deliverEvent(&e);
        return log;
    }
};

} // namespace

TEST_F(EventRouting, CaptureFromTheRootThenTargetThenBubble) {
    EXPECT_EQ(send(leaf), "downroot downmid atleaf upmid uproot ");

    mid->consumeDown = true;
    EXPECT_EQ(send(leaf), "downroot downmid ");
    mid->consumeDown = false;

    leaf->consumeAt = true;
    EXPECT_EQ(send(leaf), "downroot downmid atleaf ");
    leaf->consumeAt = false;

    mid->consumeUp = true;
    EXPECT_EQ(send(leaf), "downroot downmid atleaf upmid ");
    mid->consumeUp = false;

    EXPECT_EQ(send(&root), "atroot ");
    EXPECT_EQ(send(nullptr), "");
}

TEST_F(EventRouting, IgnoringAncestorSwallowsEverything) {
    mid->bIgnoreEvents = true;
    EXPECT_EQ(send(leaf), "");
    // The ignoring object as the target: only its own handler is skipped.
    EXPECT_EQ(send(mid), "downroot uproot ");
}

TEST_F(EventRouting, IgnoringTargetStillLetsAncestorsCaptureAndBubble) {
    leaf->bIgnoreEvents = true;
    EXPECT_EQ(send(leaf), "downroot downmid upmid uproot ");
}

TEST_F(EventRouting, EventHandlerStandsInForTheObject) {
    std::string handlerLog;
    ProbeObject handler("handler", &handlerLog);
    handler.consumeAt = true;
    leaf->eventHandler = &handler;
    EXPECT_EQ(send(leaf), "downroot downmid atleaf ");
    EXPECT_EQ(handlerLog, "athandler ");
    handlerLog.clear();
    leaf->eventHandler = nullptr;
}

namespace {

struct References : ::testing::Test {
    std::string log;
    ProbeObject manager{"manager", nullptr};
    ScopedEventManager published{&manager};
};

} // namespace

TEST_F(References, DestroyingATargetTellsEveryReferrer) {
    ProbeObject parent("parent", &log);
    ProbeObject* referrers[3];
    ReferenceLink* links[3];
    for (int i = 0; i < 3; ++i) {
        referrers[i] = new ProbeObject("r" + std::to_string(i), nullptr);
        parent.addChild(referrers[i]);
        links[i] = new ReferenceLink(referrers[i]);
    }
    auto* target = new ProbeObject("target", nullptr);
    for (ReferenceLink* link : links) link->setTarget(target);
    EXPECT_EQ(target->referrers.firstChild, links[0]);

    // Capture and bubble around each referrer run on its parent.
    delete target;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(referrers[i]->eventCount, 1) << i;
        EXPECT_EQ(referrers[i]->lastEvent.kind, QovEvent::REFERENCE_DROPPED);
        EXPECT_EQ(referrers[i]->lastEvent.source, nullptr);
        EXPECT_EQ(referrers[i]->lastEvent.target, referrers[i]);
        EXPECT_EQ(referrers[i]->lastEvent.manager, &manager);
        EXPECT_EQ(referrers[i]->lastEvent.link, links[i]);
        EXPECT_EQ(referrers[i]->lastEvent.extra, nullptr);
        EXPECT_EQ(links[i]->target, nullptr);
    }
    EXPECT_EQ(log, "downparent upparent downparent upparent downparent upparent ");

    // Null to null sends nothing.
    links[0]->setTarget(nullptr);
    EXPECT_EQ(referrers[0]->eventCount, 1);
    for (ReferenceLink* link : links) delete link;
    log.clear();
}

TEST_F(References, RetargetingMovesTheLinkAndClearingNotifies) {
    ProbeObject holder("holder", nullptr);
    ProbeObject a("a", nullptr), b("b", nullptr);
    ReferenceLink link(&holder);
    link.setTarget(&a);
    link.setTarget(&b); // a change of target is no drop
    EXPECT_EQ(holder.eventCount, 0);
    EXPECT_EQ(a.referrers.firstChild, nullptr);
    EXPECT_EQ(b.referrers.firstChild, &link);
    link.setTarget(nullptr);
    EXPECT_EQ(holder.eventCount, 1);
    EXPECT_EQ(b.referrers.firstChild, nullptr);
}

TEST_F(References, DestroyingTheLinkDropsItsTarget) {
    ProbeObject holder("holder", nullptr);
    ProbeObject target("target", nullptr);
    {
        ReferenceLink link(&holder);
        link.setTarget(&target);
    }
    EXPECT_EQ(holder.eventCount, 1);
    EXPECT_EQ(target.referrers.firstChild, nullptr);
}

TEST_F(References, NotifyReferrersSendsKindOneToEachHolder) {
    ProbeObject target("target", nullptr);
    ProbeObject h1("h1", nullptr), h2("h2", nullptr);
    ReferenceLink l1(&h1), l2(&h2), orphan(nullptr);
    l1.setTarget(&target);
    orphan.setTarget(&target); // a link without holder is skipped
    l2.setTarget(&target);
    l2.bDisabled = true; // disabled links are skipped too
    target.notifyReferrers();
    EXPECT_EQ(h1.eventCount, 1);
    EXPECT_EQ(h1.lastEvent.kind, QovEvent::REFERRERS_NOTIFIED);
    EXPECT_EQ(h1.lastEvent.source, &target);
    EXPECT_EQ(h1.lastEvent.link, &l1);
    EXPECT_EQ(h1.lastEvent.manager, &manager);
    EXPECT_EQ(h2.eventCount, 0);
    l2.bDisabled = false;
}

TEST_F(References, ReferrerBeingDestroyedHearsOfItsOwnLink) {
    // A holder whose link member goes with it gets the drop while it is being destroyed; the
    // event must reach a live parent and the holder's own handler without touching freed memory.
    struct Holder : ProbeObject {
        Holder(QovBase* target) : ProbeObject("holder", nullptr), link(this) { link.setTarget(target); }
        ReferenceLink link;
    };
    ProbeObject parent("parent", &log);
    ProbeObject target("target", nullptr);
    auto* holder = new Holder(&target);
    parent.addChild(holder);
    delete holder;
    EXPECT_EQ(target.referrers.firstChild, nullptr);
    EXPECT_EQ(log, "downparent upparent ");
    EXPECT_EQ(parent.countChildren(), 0);
    log.clear();
}
