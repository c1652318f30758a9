// Classes, objects and resources on the wire: their layouts, and the refusal of anything
// read that names no class of the expected kind, no known object or no registered resource.
#include <gtest/gtest.h>

#include <map>

#include "FatalTrap.h"
#include "object/ObjectList.h"
#include "object/QovBase.h"
#include "object/RuntimeClass.h"
#include "wire/ObjectResolver.h"
#include "wire/Packet.h"
#include "wire/ResourceResolver.h"

namespace {
int factoryCalls = 0;
void* countingFactory() {
    ++factoryCalls;
    return nullptr;
}

// A class table of its own, so the program's numbering stays untouched.
struct TestClasses {
    RuntimeClassManager manager;
    RuntimeClass base{0x0000BA5E, u"Base", nullptr, &countingFactory, manager};
    RuntimeClass derived{0x00DE01ED, u"Derived", &base, &countingFactory, manager};
    RuntimeClass other{0x00077E12, u"Other", nullptr, &countingFactory, manager};
    TestClasses() { manager.buildClassArray(); } // Base 0, Derived 1, Other 2
};

struct MapResolver : ObjectResolver {
    std::map<int32_t, QovBase*> objects;
    QovBase* findObject(int32_t uid) override {
        auto it = objects.find(uid);
        return it == objects.end() ? nullptr : it->second;
    }
};

struct NameResolver : ResourceResolver {
    std::map<WString, QovBase*> byName;
    QovBase* findResource(const WString& name) override {
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : it->second;
    }
    WString findResourceName(const QovBase* resource) override {
        for (auto& [name, r] : byName)
            if (r == resource) return name;
        return WString();
    }
};

class PacketReferences : public ::testing::Test {
protected:
    void SetUp() override {
        factoryCalls = 0;
        previous = ObjectList::current();
        ObjectList::setCurrent(&objects);
    }
    void TearDown() override { ObjectList::setCurrent(previous); }

    std::vector<uint8_t> written(Packet& p) { return std::vector<uint8_t>(p.data(), p.data() + p.size()); }
    void load(Packet& p, std::vector<uint8_t> bytes) {
        p.loadForReading(bytes.data(), static_cast<int32_t>(bytes.size()));
    }

    ObjectList objects;
    ObjectList* previous = nullptr;
    TestClasses classes;
};
} // namespace

TEST_F(PacketReferences, ClassesTravelAsIndexOrAsStoredID) {
    const RuntimeClass* cls = &classes.derived;
    Packet net(Packet::FLAG_COMMANDS);
    net.classManager = &classes.manager;
    net.doClassID(cls);
    EXPECT_EQ(written(net), (std::vector<uint8_t>{0x01}));
    net.rewindToRead();
    const RuntimeClass* read = nullptr;
    net.doClassID(read, &classes.base);
    EXPECT_EQ(read, &classes.derived);

    Packet stored(Packet::FLAG_PERSISTENT);
    stored.classManager = &classes.manager;
    stored.doClassID(cls);
    EXPECT_EQ(written(stored), (std::vector<uint8_t>{0xED, 0x01, 0xDE, 0x00}));
    stored.rewindToRead();
    read = nullptr;
    stored.doClassID(read);
    EXPECT_EQ(read, &classes.derived);
    EXPECT_FALSE(net.hasError() || stored.hasError());
    EXPECT_EQ(factoryCalls, 0);
}

TEST_F(PacketReferences, ClassesReadMustExistAndBeOfTheExpectedKind) {
    const struct {
        const char* what;
        uint32_t flags;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"index past the table", Packet::FLAG_COMMANDS, {0x03}},
        {"huge index", Packet::FLAG_COMMANDS, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {"truncated index", Packet::FLAG_COMMANDS, {0x80}},
        {"not derived from the expected base", Packet::FLAG_COMMANDS, {0x02}},
        {"unknown stored ID", Packet::FLAG_PERSISTENT, {1, 2, 3, 4}},
        {"stored ID of the wrong kind", Packet::FLAG_PERSISTENT, {0x12, 0x7E, 0x07, 0x00}},
        {"truncated stored ID", Packet::FLAG_PERSISTENT, {0x5E, 0xBA}},
    };
    for (const auto& c : cases) {
        Packet p(c.flags, 0);
        p.classManager = &classes.manager;
        load(p, c.bytes);
        const RuntimeClass* read = &classes.base;
        p.doClassID(read, &classes.base);
        EXPECT_EQ(read, nullptr) << c.what;
        EXPECT_TRUE(p.hasError()) << c.what;
    }
    EXPECT_EQ(factoryCalls, 0);
}

TEST_F(PacketReferences, AClassFilterRefusesTheClassesItDoesNotAccept) {
    static const RuntimeClass* accepted;
    accepted = &classes.base;
    for (const RuntimeClass* cls : {&classes.base, &classes.derived}) {
        Packet p(Packet::FLAG_PERSISTENT);
        p.classManager = &classes.manager;
        p.classFilter = [](const RuntimeClass* c) { return c == accepted; };
        p.doClassID(cls);
        p.rewindToRead();
        const RuntimeClass* read = nullptr;
        p.doClassID(read);
        EXPECT_EQ(read, cls == accepted ? cls : nullptr);
        EXPECT_EQ(p.hasError(), cls != accepted);
    }
}

TEST_F(PacketReferences, ObjectsTravelAsUIDs) {
    QovBase* a = new QovBase();
    a->objectUID = 300;
    QovBase* unregistered = new QovBase();
    unregistered->objectUID = 0;
    MapResolver resolver;
    resolver.objects[300] = a;

    Packet p(Packet::FLAG_COMMANDS);
    QovBase* none = nullptr;
    EXPECT_FALSE(p.doPointer2(none));
    EXPECT_FALSE(p.doPointer2(unregistered));
    EXPECT_TRUE(p.doPointer2(a));
    EXPECT_EQ(written(p), (std::vector<uint8_t>{0x00, 0x00, 0xAC, 0x02}));

    p.rewindToRead();
    p.objectResolver = &resolver;
    QovBase* r1 = a;
    QovBase* r2 = a;
    QovBase* r3 = nullptr;
    EXPECT_FALSE(p.doPointer2(r1));
    EXPECT_FALSE(p.doPointer2(r2));
    EXPECT_TRUE(p.doPointer2(r3));
    EXPECT_EQ(r1, nullptr);
    EXPECT_EQ(r2, nullptr);
    EXPECT_EQ(r3, a);
    EXPECT_FALSE(p.hasError());

    a->objectUID = -5;
    Packet w;
    try {
        w.doPointer2(a);
        ADD_FAILURE() << "no fatal error";
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(testUtf8(fatal.report.message), "Assertion failed.");
        EXPECT_EQ(testUtf8(fatal.report.statement), "objectUID>=0");
        EXPECT_EQ(fatal.report.function, "Packet::doPointer2");
    }
    a->objectUID = -1;
    delete a;
    delete unregistered;
}

TEST_F(PacketReferences, TheRunningRolesResolverIsTheFallback) {
    QovBase* a = new QovBase();
    MapResolver resolver;
    resolver.objects[5] = a;
    Packet p;
    load(p, {0x05});
    ObjectResolver::setRunning(&resolver);
    QovBase* r = nullptr;
    p.doPointer2(r);
    ObjectResolver::setRunning(nullptr);
    EXPECT_EQ(r, a);
    delete a;
}

TEST_F(PacketReferences, UnknownOrImpossibleUIDsAreRefused) {
    MapResolver resolver;
    const std::vector<uint8_t> inputs[] = {
        {0x07},                         // nobody has UID 7
        {0x80, 0x80, 0x80, 0x80, 0x08}, // 2^31 is no UID
        {0x80},                         // truncated
    };
    for (const auto& bytes : inputs) {
        Packet p;
        load(p, bytes);
        p.objectResolver = &resolver;
        QovBase* r = reinterpret_cast<QovBase*>(uintptr_t(0x1000));
        EXPECT_FALSE(p.doPointer2(r));
        EXPECT_EQ(r, nullptr);
        EXPECT_TRUE(p.hasError());
    }
    Packet noRole; // a UID with no role running
    load(noRole, {0x01});
    QovBase* r = nullptr;
    noRole.doPointer2(r);
    EXPECT_TRUE(noRole.hasError());
}

TEST_F(PacketReferences, ResourcesTravelByName) {
    QovBase* texture = new QovBase();
    QovBase* nameless = new QovBase();
    NameResolver registry;
    registry.byName[u"ship:2"] = texture;

    Packet p;
    p.resourceResolver = &registry;
    QovBase* none = nullptr;
    p.doResourcePointer2(none);
    p.doResourcePointer2(texture);
    const uint8_t s = Packet::STRING_SCRAMBLE;
    EXPECT_EQ(written(p), (std::vector<uint8_t>{0x00, 0x06, uint8_t('s' ^ s), uint8_t('h' ^ s), uint8_t('i' ^ s),
                                                uint8_t('p' ^ s), uint8_t(':' ^ s), uint8_t('2' ^ s)}));
    try {
        p.doResourcePointer2(nameless);
        FAIL() << "no fatal error";
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(testUtf8(fatal.report.statement), "s!=TT(\"\")");
    }

    p.rewindToRead();
    QovBase* r1 = texture;
    QovBase* r2 = nullptr;
    p.doResourcePointer2(r1);
    p.doResourcePointer2(r2);
    EXPECT_EQ(r1, nullptr);
    EXPECT_EQ(r2, texture);
    EXPECT_FALSE(p.hasError());

    Packet unknown;
    unknown.resourceResolver = &registry;
    load(unknown, {0x01, uint8_t('x' ^ s)});
    QovBase* r3 = texture;
    unknown.doResourcePointer2(r3);
    EXPECT_EQ(r3, nullptr);
    EXPECT_TRUE(unknown.hasError());
    delete texture;
    delete nameless;
}

TEST_F(PacketReferences, UnresolvedPointerSlotIsNeverLoaded) {
    Packet p;
    load(p, {0x78, 0x56, 0x34, 0x12, 0x09});
    QovBase* r = reinterpret_cast<QovBase*>(uintptr_t(0x1000));
    p.doUnresolvedPointer(r);
    EXPECT_EQ(r, nullptr);
    uint32_t next = 0;
    p.doUInt(next);
    EXPECT_EQ(next, 9u);
}
