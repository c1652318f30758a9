// Reads whole object trees from arbitrary bytes, as a peer's packet or a stored level would
// bring them: a class named by index (network) or ID (persistent), then the object's
// descriptors, the stored-file marker and its child list. Nothing may crash, read past the
// data or end the program; every object that reads cleanly is written again, read into a
// fresh object of its class and written once more, and both writes must be equal.
//
// `QOV_WRITE_SEEDS=DIR fuzz_object_tree -runs=1` writes the seed corpus
// (tests/fuzz/corpus/fuzz_object_tree) with the real writer instead.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "object/ObjectList.h"
#include "object/QovBase.h"
#include "object/RuntimeClass.h"
#include "property/PropertyBitflag.h"
#include "property/PropertyDeclarations.h"
#include "property/PropertyScalars.h"
#include "property/PropertySubObject.h"
#include "wire/ObjectResolver.h"
#include "wire/Packet.h"
#include "wire/ResourceResolver.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// Every scalar kind of descriptor.
struct Leaf : QovBase {
    int32_t i = 0;
    int32_t u = 0;
    int32_t bits = 0;
    bool b = false;
    uint32_t dw = 0;
    uint32_t color = 0;
    float f = 0.0f;
    float h = 0.0f;
    double d = 0.0;
    double dh = 0.0;
    WString s;
    WString limited;
    float x = 0.0f, y = 0.0f;

    void addPropertiesTo(PropertyContainer* c) override {
        QovBase::addPropertiesTo(c);
        c->addChild(new PropertyInt(u"i", 0, &i));
        c->addChild(new PropertyInt(u"u", Property::UNSIGNED, &u));
        c->addChild(new PropertyBitflag(u"bits", 0, &bits, nullptr));
        declarePropertyBool(c, u"b", &b);
        declarePropertyDWORD(c, u"dw", &dw);
        c->addChild(new PropertyUColor(u"color", 0, &color));
        c->addChild(new PropertyFloat(u"f", 0, &f));
        declarePropertyFloat(c, u"h", &h);
        c->addChild(new PropertyDouble(u"d", 0, &d));
        declarePropertyDouble(c, u"dh", &dh);
        declarePropertyUString(c, u"s", &s);
        declarePropertyXY(c, u"xy", &x, &y);
        c->addChild(new PropertyInt(u"skipped", Property::NOT_IN_SNAPSHOTS, &i));
    }
};

// Pointers of every kind of travel: by UID, by resource name, as an unresolved slot.
struct Linked : QovBase {
    Leaf* leaf = nullptr;
    QovBase* any = nullptr;
    QovBase* resource = nullptr;
    Leaf* slot = nullptr;
    bool flag = false;

    void addPropertiesTo(PropertyContainer* c) override {
        QovBase::addPropertiesTo(c);
        declarePropertyPointer(c, u"leaf", &leaf);
        declarePropertyBool(c, u"flag", &flag);
        declarePropertyPointer(c, u"any", &any);
        c->addChild(new PropertyPointer(u"resource", Property::RESOURCE, &resource, &QovBase::classRecord));
        c->addChild(new PropertyPointer(u"slot", Property::UNRESOLVED_SLOT, &slot, &QovBase::classRecord));
    }
};

// An object held as a member, travelling through its own netSerialize (descriptors, marker,
// children) in the middle of its holder's descriptors.
struct Holder : QovBase {
    Leaf inner;
    float after = 0.0f;

    void addPropertiesTo(PropertyContainer* c) override {
        QovBase::addPropertiesTo(c);
        c->addChild(new PropertySubObject(u"inner", 0, &inner));
        declarePropertyFloat(c, u"after", &after);
    }
};

constexpr int32_t SCENE_UID = 1;
constexpr int32_t FIRST_READ_UID = 100;
constexpr int MAX_OBJECTS = 8;

// The class table of the test classes, the registered objects and the resources.
struct Fixture : ObjectResolver, ResourceResolver {
    ObjectList list;
    RuntimeClassManager manager;
    RuntimeClass plainClass{0x504C4149u, u"Plain", &QovBase::classRecord, &qovFactory<QovBase>, manager};
    RuntimeClass leafClass{0x4C454146u, u"Leaf", &QovBase::classRecord, &qovFactory<Leaf>, manager};
    RuntimeClass linkedClass{0x4C494E4Bu, u"Linked", &QovBase::classRecord, &qovFactory<Linked>, manager};
    RuntimeClass holderClass{0x484F4C44u, u"Holder", &QovBase::classRecord, &qovFactory<Holder>, manager};
    // Registered, but no object class: a reader must refuse it before any factory runs.
    RuntimeClass strayClass{0x53545241u, u"Stray", nullptr, nullptr, manager};

    std::map<int32_t, QovBase*> objects;
    QovBase* texture = nullptr;

    Fixture() {
        ObjectList::setCurrent(&list);
        manager.buildClassArray();
        texture = new QovBase();
    }

    QovBase* findObject(int32_t uid) override {
        auto it = objects.find(uid);
        return it == objects.end() ? nullptr : it->second;
    }
    QovBase* findResource(const WString& name) override { return name == u"texture" ? texture : nullptr; }
    WString findResourceName(const QovBase* r) override { return r == texture ? u"texture" : u""; }

    const RuntimeClass* recordOf(const QovBase* o) const {
        if (dynamic_cast<const Leaf*>(o)) return &leafClass;
        if (dynamic_cast<const Linked*>(o)) return &linkedClass;
        if (dynamic_cast<const Holder*>(o)) return &holderClass;
        return &plainClass;
    }

    void prepare(Packet& p, bool referencePointers) {
        p.objectResolver = this;
        p.resourceResolver = this;
        p.classManager = &manager;
        p.bReferencePointers = referencePointers;
    }
};

Fixture& fixture() {
    static Fixture* f = new Fixture();
    return *f;
}

const uint32_t kKinds[4] = {Packet::FLAG_COMMANDS, Packet::FLAG_SNAPSHOT, Packet::FLAG_PERSISTENT,
                            Packet::FLAG_SNAPSHOT};

// The class of an object, then the object: written from `object`, or read into a new object
// of the class read, which `place` puts into the tree (and registers) before its data is read.
template <class Place> void transferObject(Packet& p, QovBase*& object, Place place) {
    Fixture& fx = fixture();
    const RuntimeClass* cls = p.isWriting() ? fx.recordOf(object) : nullptr;
    p.doClassID(cls, &QovBase::classRecord);
    if (p.hasError()) return;
    if (!p.isWriting()) {
        object = createObjectOfClass(cls, &QovBase::classRecord);
        // The class passed doClassID's check, so it must be creatable.
        check(object != nullptr);
        place(object);
    }
    object->netSerialize(&p);
}

void transferObject(Packet& p, QovBase*& object) {
    transferObject(p, object, [](QovBase*) {});
}

// Unregisters and frees everything an input made, and the scene.
void tearDown(QovBase* scene, std::vector<QovBase*>& made) {
    Fixture& fx = fixture();
    for (QovBase* o : made) o->objectUID = -1;
    fx.objects.clear();
    // Objects may have been moved below each other or below a holder's member; unlink all
    // of them before any is deleted, so that no object is deleted twice.
    for (QovBase* o : made)
        if (o->parent) o->parent->removeChild(o);
    for (QovBase* o : made) delete o;
    scene->objectUID = -1;
    delete scene;
}

void writeAgainAndCompare(uint32_t kind, bool referencePointers, QovBase* object) {
    Fixture& fx = fixture();
    Packet first(kind);
    fx.prepare(first, referencePointers);
    transferObject(first, object);
    check(!first.hasError());

    first.rewindToRead();
    fx.prepare(first, referencePointers);
    QovBase* copy = nullptr;
    transferObject(first, copy);
    check(copy != nullptr && !first.hasError());
    check(!first.hasBytesLeft(1));
    check(fx.recordOf(copy) == fx.recordOf(object));

    Packet second(kind);
    fx.prepare(second, referencePointers);
    transferObject(second, copy);
    check(second.size() == first.size() && std::memcmp(second.data(), first.data(), size_t(first.size())) == 0);

    // The copy took over the object's children (and its member's); give them back before it goes.
    auto giveBack = [](QovBase* from, QovBase* to) {
        while (BasicLink* c = from->firstChild) {
            from->BasicLink::removeChild(c);
            to->BasicLink::addChild(c);
        }
    };
    giveBack(copy, object);
    if (auto* holder = dynamic_cast<Holder*>(copy)) giveBack(&holder->inner, &static_cast<Holder*>(object)->inner);
    delete copy;
}

// Seed corpus: small trees written by the real writer.
void writeSeeds(const std::string& folder) {
    Fixture& fx = fixture();
    int n = 0;
    for (uint8_t selector = 0; selector < 4; ++selector) {
        auto* scene = new QovBase();
        scene->objectUID = SCENE_UID;
        fx.objects[SCENE_UID] = scene;
        auto* leaf = new Leaf();
        leaf->i = -77;
        leaf->u = 300;
        leaf->b = true;
        leaf->dw = 0xDEADBEEF;
        leaf->f = 1.25f;
        leaf->h = 0.5f;
        leaf->s = u"seed \u00E9\u20AC";
        leaf->x = 2.0f;
        leaf->state = 3;
        auto* linked = new Linked();
        linked->leaf = leaf;
        linked->any = scene;
        linked->resource = fx.texture;
        linked->slot = leaf;
        auto* holder = new Holder();
        holder->inner.i = 5;
        holder->after = 0.25f;
        std::vector<QovBase*> made{leaf, linked, holder};
        for (size_t i = 0; i < made.size(); ++i) {
            scene->addChild(made[i]);
            made[i]->objectUID = FIRST_READ_UID + int32_t(i);
            fx.objects[made[i]->objectUID] = made[i];
        }
        // The holder lists the leaf as its child; its member lists the linked object.
        scene->BasicLink::removeChild(leaf);
        holder->BasicLink::addChild(leaf);
        scene->BasicLink::removeChild(linked);
        holder->inner.BasicLink::addChild(linked);

        Packet p(kKinds[selector]);
        fx.prepare(p, selector == 3);
        for (QovBase* o : {static_cast<QovBase*>(leaf), static_cast<QovBase*>(linked), static_cast<QovBase*>(holder)})
            transferObject(p, o);
        check(!p.hasError());
        std::ofstream out(folder + "/tree" + std::to_string(n++), std::ios::binary);
        out.put(static_cast<char>(selector));
        out.write(reinterpret_cast<const char*>(p.data()), p.size());
        tearDown(scene, made);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool seedsOnly = [] {
        const char* folder = std::getenv("QOV_WRITE_SEEDS");
        if (folder) writeSeeds(folder);
        return folder != nullptr;
    }();
    if (seedsOnly || size < 1 || size > 4096) return 0;
    Fixture& fx = fixture();
    const uint8_t selector = data[0] & 3u;
    const uint32_t kind = kKinds[selector];
    const bool referencePointers = selector == 3;

    // The scene every object read is placed in; it is registered, so an object claiming it
    // (its own ancestor) as a child must be refused.
    auto* scene = new QovBase();
    scene->objectUID = SCENE_UID;
    fx.objects[SCENE_UID] = scene;
    std::vector<QovBase*> made;

    // Capacity 0: the packet holds exactly the input's bytes, so the sanitizer sees any read
    // past them.
    Packet p(kind, 0);
    p.loadForReading(data + 1, static_cast<int32_t>(size - 1));
    fx.prepare(p, referencePointers);
    try {
        for (int n = 0; n < MAX_OBJECTS && !p.hasError() && p.hasBytesLeft(1); ++n) {
            QovBase* object = nullptr;
            // Placed in the scene and registered before its own data is read, as a replicated
            // object is, so that it may name itself or the scene and later objects may name it.
            transferObject(p, object, [&](QovBase* o) {
                made.push_back(o);
                scene->BasicLink::addChild(o);
                o->objectUID = FIRST_READ_UID + n;
                fx.objects[o->objectUID] = o;
            });
            check(p.getPosition() <= p.getLength());
        }
        if (!p.hasError())
            for (QovBase* o : made) writeAgainAndCompare(kind, referencePointers, o);
    } catch (const FuzzFatal&) {
        // Reading outside input never ends the program.
        std::abort();
    }
    tearDown(scene, made);
    return 0;
}
