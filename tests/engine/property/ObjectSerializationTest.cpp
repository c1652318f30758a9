// Whole objects through QovBase::netSerialize and netSerializeState: what every object
// carries, the stored-file marker, the child lists, and refusals of bad input.
#include <gtest/gtest.h>

#include "FatalTrap.h"
#include "PropertyFixture.h"
#include "object/QovBasePointer.h"
#include "property/PropertyContainer.h"
#include "property/PropertySubObject.h"

namespace {

QovBase* child(QovBase& parent, int32_t uid, MapObjectResolver* registry) {
    auto* c = new QovBase();
    parent.addChild(c);
    if (registry && uid > 0)
        registry->add(c, uid);
    else
        c->objectUID = uid;
    return c;
}

std::vector<QovBase*> children(QovBase& o) {
    std::vector<QovBase*> v;
    for (BasicLink* c = o.firstChild; c; c = c->next) v.push_back(static_cast<QovBase*>(c));
    return v;
}

// Registered objects must leave the registry's view before they are deleted in a test.
void unregisterAll(MapObjectResolver& registry) {
    for (auto& [uid, o] : registry.objects) o->objectUID = -1;
}

} // namespace

TEST(ObjectSerialization, StateAndTimeTravelButNeverTheUIDOrThePendingChange) {
    const struct {
        uint32_t kind;
        const char* bytes;
    } cases[] = {
        {0, "07 00 3E 00"},
        {Packet::FLAG_COMMANDS, "07 00 3E 00"},
        {Packet::FLAG_SNAPSHOT, "07 00 3E 00"},
        {Packet::FLAG_PERSISTENT, "07 00 3E FB FC FD FE 00"},
    };
    for (const auto& c : cases) {
        QovBase out;
        out.objectUID = 5;
        out.state = 7;
        out.timeInState = 1.5;
        out.stateLeft = 3.0;
        out.stateGoto = 9;
        Packet p(c.kind);
        out.netSerialize(&p);
        EXPECT_EQ(hexBytes(p), c.bytes) << c.kind;
        out.objectUID = -1;

        p.rewindToRead();
        QovBase in;
        in.netSerialize(&p);
        EXPECT_FALSE(p.hasError());
        EXPECT_EQ(in.state, 7);
        EXPECT_EQ(in.timeInState, 1.5);
        EXPECT_EQ(in.stateLeft, 0.0);
        EXPECT_EQ(in.stateGoto, 0);
        EXPECT_EQ(in.objectUID, -1);
    }
}

TEST(ObjectSerialization, DescriptorTreeOfEveryObject) {
    QovBase o;
    const std::unique_ptr<PropertyContainer> tree = o.getProperties();
    EXPECT_EQ(testUtf8(tree->describe()).substr(0, 9), "QovBase (");
    EXPECT_EQ(testUtf8(tree->describe()).substr(testUtf8(tree->describe()).find(')')),
              ")(objectUID:-1,StateBase(state:0,timeInState:0.0,stateLeft:0.0,stateGoto:0))");
}

TEST(ObjectSerialization, ChildListInNetworkPacketsHoldsRegisteredChildrenOnly) {
    MapObjectResolver registry;
    QovBase parent;
    child(parent, -1, nullptr);
    child(parent, 0, nullptr);
    // None registered: the bit, then the end of the list alone.
    Packet none(Packet::FLAG_COMMANDS);
    parent.netSerialize(&none);
    EXPECT_EQ(hexBytes(none), "00 00 00 01 00");

    QovBase* a = child(parent, 12, &registry);
    QovBase* skipped = child(parent, 13, &registry);
    skipped->bSkipSerialization = true;
    QovBase* b = child(parent, 14, &registry);
    Packet p(Packet::FLAG_COMMANDS);
    parent.netSerialize(&p);
    EXPECT_EQ(hexBytes(p), "00 00 00 01 0C 0E 00");

    // netSerializeState lists every registered child, the skipped one included.
    Packet s(Packet::FLAG_COMMANDS);
    parent.netSerializeState(&s);
    EXPECT_EQ(hexBytes(s), "01 0C 0D 0E 00");

    // Reading appends the objects in order.
    p.rewindToRead();
    p.objectResolver = &registry;
    for (QovBase* c : {a, skipped, b}) parent.BasicLink::removeChild(c);
    QovBase reader;
    reader.netSerialize(&p);
    EXPECT_FALSE(p.hasError());
    EXPECT_EQ(children(reader), (std::vector<QovBase*>{a, b}));

    s.rewindToRead();
    s.objectResolver = &registry;
    for (QovBase* c : {a, b}) reader.BasicLink::removeChild(c);
    QovBase stateReader;
    stateReader.netSerializeState(&s);
    EXPECT_FALSE(s.hasError());
    EXPECT_EQ(children(stateReader), (std::vector<QovBase*>{a, skipped, b}));
    unregisterAll(registry);
}

TEST(ObjectSerialization, ReadingRefusesCyclesAndMovesChildrenInsteadOfSharingThem) {
    MapObjectResolver registry;
    QovBase root;
    QovBase* top = child(root, 2, &registry);
    QovBase* below = child(*top, 3, &registry);
    QovBase* elsewhere = child(root, 4, &registry);

    // "below" claims its own ancestor "top" as a child: refused, nothing linked.
    const uint8_t cycle[] = {0x00, 0x00, 0x00, 0x01, 0x02, 0x00};
    Packet p;
    p.loadForReading(cycle, sizeof cycle);
    p.objectResolver = &registry;
    below->netSerialize(&p);
    EXPECT_TRUE(p.hasError());
    EXPECT_EQ(below->firstChild, nullptr);
    EXPECT_EQ(top->parent, &root);

    // An object that claims itself as its child is refused too.
    const uint8_t self[] = {0x01, 0x03, 0x00};
    Packet q;
    q.loadForReading(self, sizeof self);
    q.objectResolver = &registry;
    below->netSerializeState(&q);
    EXPECT_TRUE(q.hasError());
    EXPECT_EQ(below->firstChild, nullptr);

    // A child that still hangs elsewhere is moved, never given two parents.
    const uint8_t move[] = {0x01, 0x04, 0x00};
    Packet r;
    r.loadForReading(move, sizeof move);
    r.objectResolver = &registry;
    below->netSerializeState(&r);
    EXPECT_FALSE(r.hasError());
    EXPECT_EQ(elsewhere->parent, below);
    EXPECT_EQ(children(root), std::vector<QovBase*>{top});
    unregisterAll(registry);
}

TEST(ObjectSerialization, DamagedStoredDataIsRefusedWithoutEndingTheProgram) {
    // A wrong marker, a truncated child list, an unknown child: each sets the packet's error.
    MapObjectResolver registry;
    const std::vector<std::vector<uint8_t>> inputs = {
        {0x00, 0x00, 0x00, 0xFB, 0xFC, 0xFD, 0xFF, 0x00},             // marker off by one bit
        {0x00, 0x00, 0x00, 0xFB, 0xFC},                               // cut inside the marker
        {0x00, 0x00, 0x00, 0xFB, 0xFC, 0xFD, 0xFE},                   // no children bit
        {0x00, 0x00, 0x00, 0xFB, 0xFC, 0xFD, 0xFE, 0x01},             // children announced, list missing
        {0x00, 0x00, 0x00, 0xFB, 0xFC, 0xFD, 0xFE, 0x01, 0x63, 0x00}, // unknown UID 99
    };
    for (size_t i = 0; i < inputs.size(); ++i) {
        Packet p(Packet::FLAG_PERSISTENT);
        p.loadForReading(inputs[i].data(), static_cast<int32_t>(inputs[i].size()));
        p.objectResolver = &registry;
        QovBase o;
        o.netSerialize(&p);
        EXPECT_TRUE(p.hasError()) << i;
        EXPECT_EQ(o.firstChild, nullptr) << i;
    }
}

TEST(ObjectSerialization, QovBasePointerCarriesItsTarget) {
    MapObjectResolver registry;
    QovBase target;
    registry.add(&target, 40);
    QovBasePointer out;
    out.pObject = &target;
    Packet p;
    out.netSerializeState(&p);
    EXPECT_EQ(hexBytes(p), "00 28");
    p.rewindToRead();
    p.objectResolver = &registry;
    QovBasePointer in;
    in.netSerializeState(&p);
    EXPECT_EQ(in.pObject, &target);

    const std::unique_ptr<PropertyContainer> tree = out.getProperties();
    const std::string text = testUtf8(tree->describe());
    EXPECT_NE(text.find(",pObject:QovBase40)"), std::string::npos) << text;
    target.objectUID = -1;
}

namespace {

// An object holding another object as a member: the member is not linked into the tree.
struct MemberHolder : QovBase {
    QovBase member;
    void addPropertiesTo(PropertyContainer* c) override {
        QovBase::addPropertiesTo(c);
        c->addChild(new PropertySubObject(u"member", 0, &member));
    }
};

} // namespace

TEST(ObjectSerialization, MemberObjectCannotTakeItsHolderOrTheHoldersAncestors) {
    // The member's child list names the holder (3) or the holder's parent (2): either would
    // make the holder own itself through its member, so both are refused like any cycle.
    MapObjectResolver registry;
    QovBase root;
    registry.add(&root, 2);
    auto* holder = new MemberHolder();
    root.addChild(holder);
    registry.add(holder, 3);
    for (uint8_t claimed : {uint8_t(2), uint8_t(3)}) {
        // Holder state and time, member state and time, member children bit, list.
        const uint8_t bytes[] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, claimed, 0x00};
        Packet p;
        p.loadForReading(bytes, sizeof bytes);
        p.objectResolver = &registry;
        holder->netSerialize(&p);
        EXPECT_TRUE(p.hasError()) << int(claimed);
        EXPECT_EQ(holder->member.firstChild, nullptr) << int(claimed);
        EXPECT_EQ(holder->parent, &root);
        // Undo a wrong link before anything is destroyed through it.
        while (BasicLink* c = holder->member.firstChild) holder->member.BasicLink::removeChild(c);
        if (!holder->parent) root.BasicLink::addChild(holder);
        if (root.parent) root.parent->removeChild(&root);
    }
    unregisterAll(registry);
}
