// Class records: the ID rule, numbering, duplicates and the kind test, in a table of the
// test's own and in the program's registry.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "FatalTrap.h"
#include "font/FontQuad.h"
#include "object/QovBase.h"
#include "object/QovBasePointer.h"
#include "object/RPC.h"
#include "object/RuntimeClass.h"
#include "property/PropertyBitflag.h"
#include "property/PropertyClass.h"
#include "property/PropertyContainer.h"
#include "property/PropertyRPCBase.h"
#include "property/PropertyReferenceBase.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace {

// The designed registry: the engine classes under their own names with their parents, and
// three classes registered by ID.
struct NamedRow {
    const char16_t* name;
    const char16_t* parent; // null: a root
};

const NamedRow kNamedClasses[] = {
    {u"Qov", nullptr},
    {u"Logger", nullptr},
    {u"ErrorManager", nullptr},
    {u"TimeKeeper", nullptr},
    {u"FileManager", nullptr},
    {u"ResourceManager", nullptr},
    {u"QovInput", nullptr},
    {u"QovGraphics", nullptr},
    {u"QovAudio", nullptr},
    {u"QovNetwork", nullptr},
    {u"RPC", nullptr},
    {u"BasicLink", nullptr},
    {u"QovBase", u"BasicLink"},
    {u"Renderable", u"QovBase"},
    {u"Skin", u"QovBase"},
    {u"VertexBuffer", u"QovBase"},
    {u"Camera", u"QovBase"},
    {u"Texture", u"QovBase"},
    {u"Sound", u"QovBase"},
    {u"SoundChannel", u"QovBase"},
    {u"Context", u"QovBase"},
    {u"Property", u"QovBase"},
    {u"FontQuad", u"QovBase"},
    {u"FontGDI", u"QovBase"},
    {u"FontCache", u"QovBase"},
    {u"FontCacheEntry", u"QovBase"},
    {u"QovBasePointer", u"QovBase"},
    {u"Quad", u"Skin"},
    {u"Console", u"Context"},
    {u"ContextManager", u"Context"},
    {u"ContextBlender", u"Context"},
    {u"PropertyInt", u"Property"},
    {u"PropertyBool", u"Property"},
    {u"PropertyDWORD", u"Property"},
    {u"PropertyFloat", u"Property"},
    {u"PropertyDouble", u"Property"},
    {u"PropertyUString", u"Property"},
    {u"PropertyUColor", u"Property"},
    {u"PropertyPointer", u"Property"},
    {u"PropertySubObject", u"Property"},
    {u"PropertyEnumBase", u"Property"},
    {u"PropertyArrayBase", u"Property"},
    {u"PropertyContainer", u"Property"},
    {u"PropertyBitflag", u"PropertyInt"},
    {u"PropertyReferenceBase", u"PropertyPointer"},
    {u"PropertyRPCBase", u"PropertyContainer"},
    {u"PropertyClass", u"PropertyContainer"},
};

// The order the numbering must give the 47 names (unsigned 16-bit units, prefix first).
const char16_t* const kExpectedOrder[] = {
    u"BasicLink",
    u"Camera",
    u"Console",
    u"Context",
    u"ContextBlender",
    u"ContextManager",
    u"ErrorManager",
    u"FileManager",
    u"FontCache",
    u"FontCacheEntry",
    u"FontGDI",
    u"FontQuad",
    u"Logger",
    u"Property",
    u"PropertyArrayBase",
    u"PropertyBitflag",
    u"PropertyBool",
    u"PropertyClass",
    u"PropertyContainer",
    u"PropertyDWORD",
    u"PropertyDouble",
    u"PropertyEnumBase",
    u"PropertyFloat",
    u"PropertyInt",
    u"PropertyPointer",
    u"PropertyRPCBase",
    u"PropertyReferenceBase",
    u"PropertySubObject",
    u"PropertyUColor",
    u"PropertyUString",
    u"Qov",
    u"QovAudio",
    u"QovBase",
    u"QovBasePointer",
    u"QovGraphics",
    u"QovInput",
    u"QovNetwork",
    u"Quad",
    u"RPC",
    u"Renderable",
    u"ResourceManager",
    u"Skin",
    u"Sound",
    u"SoundChannel",
    u"Texture",
    u"TimeKeeper",
    u"VertexBuffer",
};

void* makeNothing() { return nullptr; }

// Builds the designed registry in a manager of its own; records registered in declaration
// order (the manager's list then runs newest first, as static registration does).
struct DesignedTable {
    RuntimeClassManager manager;
    std::vector<std::unique_ptr<RuntimeClass>> records;

    RuntimeClass* byName(const WString& name) {
        for (auto& r : records)
            if (r->name == name) return r.get();
        return nullptr;
    }

    DesignedTable() {
        // Parents are wired after all records exist, as static records refer to records
        // constructed later.
        for (const NamedRow& row : kNamedClasses)
            records.push_back(
                std::make_unique<RuntimeClass>(hashClassName(row.name), row.name, nullptr, nullptr, manager));
        for (const NamedRow& row : kNamedClasses)
            if (row.parent) byName(row.name)->pParent = byName(row.parent);
        // Given out of ID order on purpose.
        addByID(0xF8477391, u"Renderable");
        addByID(0xAE3F6255, u"RPC");
        addByID(0x4229753A, u"Context");
    }

    void addByID(uint32_t id, const WString& parent) {
        records.push_back(
            std::make_unique<RuntimeClass>(id, classNameForID(id), byName(parent), &makeNothing, manager));
    }
};

} // namespace

TEST(RuntimeClass, ClassIDsFollowTheNameHash) {
    EXPECT_EQ(hashClassName(u"RPC"), 0x00016765u);
    EXPECT_EQ(hashClassName(u"Skin"), 0x002F5895u);
    EXPECT_EQ(hashClassName(u"Renderable"), 0xCA6316F4u);
    EXPECT_EQ(hashClassName(u""), 0u);
    EXPECT_EQ(testUtf8(classNameForID(0x04A77E06)), "_04a77e06");
    EXPECT_EQ(testUtf8(classNameForID(0xAE3F6255)), "_ae3f6255");
    EXPECT_EQ(QovBase::classRecord.classID, hashClassName(u"QovBase"));
}

TEST(RuntimeClass, DesignedTableIsNumberedByName) {
    DesignedTable table;
    for (auto& r : table.records) EXPECT_EQ(r->classIndex, -1);

    table.manager.buildClassArray();
    EXPECT_FALSE(table.manager.bBadClasses);
    ASSERT_EQ(table.manager.classArray.size(), 50u);
    for (size_t i = 0; i < std::size(kExpectedOrder); ++i) {
        EXPECT_EQ(testUtf8(table.manager.classArray[i]->name), testUtf8(kExpectedOrder[i])) << i;
        EXPECT_EQ(table.manager.classArray[i]->classIndex, static_cast<int32_t>(i));
    }
    // The classes registered by ID follow in ascending ID order.
    EXPECT_EQ(testUtf8(table.manager.classArray[47]->name), "_4229753a");
    EXPECT_EQ(testUtf8(table.manager.classArray[48]->name), "_ae3f6255");
    EXPECT_EQ(testUtf8(table.manager.classArray[49]->name), "_f8477391");

    // Lookups: by index, by stored ID, and refusals for data that names nothing.
    EXPECT_EQ(table.manager.findByIndex(0), table.byName(u"BasicLink"));
    EXPECT_EQ(table.manager.findByIndex(50), nullptr);
    EXPECT_EQ(table.manager.findByIndex(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(table.manager.findByID(0xF8477391), table.byName(u"_f8477391"));
    EXPECT_EQ(table.manager.findByID(hashClassName(u"Skin")), table.byName(u"Skin"));
    EXPECT_EQ(table.manager.findByID(0x12345678), nullptr);
    // A record registered after lookups is found, and one whose ID is taken already is found
    // in place of the older record: the first along the list, as before any lookup.
    table.addByID(0x12345678, u"RPC");
    EXPECT_EQ(table.manager.findByID(0x12345678), table.records.back().get());
    table.addByID(0xF8477391, u"RPC");
    EXPECT_EQ(table.manager.findByID(0xF8477391), table.records.back().get());
    for (int i = 0; i < 2; ++i) {
        table.manager.pFirstClass = table.manager.pFirstClass->pNext;
        table.records.pop_back();
    }
    EXPECT_EQ(table.manager.findByID(0xF8477391), table.byName(u"_f8477391"));
    EXPECT_EQ(table.manager.findByID(0x12345678), nullptr);

    // A second numbering changes nothing.
    const std::vector<RuntimeClass*> before = table.manager.classArray;
    table.records.front()->name = u"AAA"; // would sort first if the numbering ran again
    table.manager.buildClassArray();
    EXPECT_EQ(table.manager.classArray, before);
    EXPECT_EQ(table.byName(u"AAA")->classIndex, 30);
}

TEST(RuntimeClass, KindTestWalksTheParents) {
    DesignedTable table;
    RuntimeClass* bitflag = table.byName(u"PropertyBitflag");
    for (const char16_t* base : {u"PropertyBitflag", u"PropertyInt", u"Property", u"QovBase", u"BasicLink"})
        EXPECT_TRUE(bitflag->isDerivedFrom(table.byName(base))) << testUtf8(base);
    EXPECT_FALSE(bitflag->isDerivedFrom(table.byName(u"Context")));
    EXPECT_FALSE(bitflag->isDerivedFrom(nullptr));
    EXPECT_TRUE(table.byName(u"_4229753a")->isDerivedFrom(table.byName(u"Context")));
    // TimeKeeper is registered as a root.
    EXPECT_FALSE(table.byName(u"TimeKeeper")->isDerivedFrom(table.byName(u"QovBase")));

    // A record given itself as parent has none, and the kind test stops at it.
    RuntimeClassManager other;
    RuntimeClass base(1, u"Base", nullptr, nullptr, other);
    RuntimeClass loop(2, u"Loop", &loop, nullptr, other);
    EXPECT_EQ(loop.pParent, nullptr);
    EXPECT_FALSE(loop.isDerivedFrom(&base));
    EXPECT_TRUE(loop.isDerivedFrom(&loop));
}

TEST(RuntimeClass, EqualNamesSetBadClasses) {
    struct Case {
        std::vector<const char16_t*> names;
        bool bad;
    } cases[] = {
        {{u"A", u"B", u"C"}, false},
        {{u"A", u"B", u"A"}, true},
        {{u"Context", u"ContextBlender", u"Context"}, true},
        {{u"_ae3f6255", u"_ae3f6255"}, true}, // a repeated ID among ID classes
        {{u"a", u"A"}, false},
    };
    for (const Case& c : cases) {
        RuntimeClassManager manager;
        std::vector<std::unique_ptr<RuntimeClass>> records;
        for (const char16_t* n : c.names)
            records.push_back(std::make_unique<RuntimeClass>(hashClassName(n), n, nullptr, nullptr, manager));
        manager.buildClassArray();
        EXPECT_EQ(manager.bBadClasses, c.bad) << testUtf8(c.names[0]) << "," << testUtf8(c.names[1]);
    }
}

TEST(RuntimeClass, ProgramRegistryIsConsistent) {
    RuntimeClassManager* m = RuntimeClassManager::getInstance();
    m->buildClassArray();
    EXPECT_FALSE(m->bBadClasses);
    ASSERT_FALSE(m->classArray.empty());

    std::set<uint32_t> ids;
    size_t listed = 0;
    for (const RuntimeClass* c = m->pFirstClass; c; c = c->pNext) {
        ++listed;
        EXPECT_TRUE(ids.insert(c->classID).second) << "class ID used twice: " << testUtf8(c->name);
        // Named classes carry their name's hash and begin with a capital, so they sort before
        // the classes registered by ID, which are named after their ID.
        ASSERT_FALSE(c->name.empty());
        if (c->name[0] == u'_') {
            EXPECT_EQ(c->name, classNameForID(c->classID));
        } else {
            EXPECT_EQ(c->classID, hashClassName(c->name)) << testUtf8(c->name);
            EXPECT_TRUE(c->name[0] >= u'A' && c->name[0] <= u'Z') << testUtf8(c->name);
        }
    }
    EXPECT_EQ(listed, m->classArray.size());
    for (size_t i = 0; i < m->classArray.size(); ++i) {
        EXPECT_EQ(m->classArray[i]->classIndex, static_cast<int32_t>(i));
        if (i > 0) {
            EXPECT_LT(m->classArray[i - 1]->name, m->classArray[i]->name);
        }
    }

    // The object model's own classes, with their parents and factories.
    struct Row {
        const RuntimeClass* record;
        const RuntimeClass* parent;
        bool factory;
    } rows[] = {
        {&BasicLink::classRecord, nullptr, true},
        {&QovBase::classRecord, &BasicLink::classRecord, true},
        {&QovBasePointer::classRecord, &QovBase::classRecord, true},
        {&Property::classRecord, &QovBase::classRecord, false},
        {&PropertyContainer::classRecord, &Property::classRecord, false},
        {&PropertyInt::classRecord, &Property::classRecord, false},
        {&PropertyBitflag::classRecord, &PropertyInt::classRecord, false},
        {&PropertyReferenceBase::classRecord, &PropertyPointer::classRecord, false},
        {&PropertyClass::classRecord, &PropertyContainer::classRecord, false},
        {&PropertyRPCBase::classRecord, &PropertyContainer::classRecord, false},
        {&RPC::classRecord, nullptr, true},
        {&FontQuad::classRecord, &QovBase::classRecord, false},
        {&Skin::classRecord, &QovBase::classRecord, true},
        {&Texture::classRecord, &QovBase::classRecord, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.record->pParent, r.parent) << testUtf8(r.record->name);
        EXPECT_EQ(r.record->factory != nullptr, r.factory) << testUtf8(r.record->name);
        EXPECT_EQ(m->findByName(r.record->name), r.record);
    }
}

TEST(RuntimeClass, ObjectsReportTheirRecord) {
    QovBase object;
    EXPECT_EQ(object.getRuntimeClass(), &QovBase::classRecord);
    BasicLink link;
    EXPECT_EQ(link.getRuntimeClass(), &BasicLink::classRecord);
    PropertyBitflag flags(u"f", 0, nullptr, nullptr);
    EXPECT_TRUE(flags.isKindOf(&PropertyInt::classRecord));
    EXPECT_FALSE(object.isKindOf(&Property::classRecord));
}

TEST(RuntimeClass, CreationByClassChecksTheRecordFirst) {
    // Only object classes below the expected base that have a factory are made.
    QovBase* made = createObjectOfClass(&QovBasePointer::classRecord, &QovBase::classRecord);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getRuntimeClass(), &QovBasePointer::classRecord);
    delete made;

    EXPECT_EQ(createObjectOfClass(nullptr, &QovBase::classRecord), nullptr);
    EXPECT_EQ(createObjectOfClass(&BasicLink::classRecord, &BasicLink::classRecord), nullptr); // not an object class
    EXPECT_EQ(createObjectOfClass(&BasicLink::classRecord, &QovBase::classRecord), nullptr);
    EXPECT_EQ(createObjectOfClass(&PropertyInt::classRecord, &QovBase::classRecord), nullptr);    // no factory
    EXPECT_EQ(createObjectOfClass(&QovBase::classRecord, &QovBasePointer::classRecord), nullptr); // wrong base
}
