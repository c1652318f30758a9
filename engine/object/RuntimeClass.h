// Run-time class records: one static record per registered class (name, class ID, class
// index, factory, parent), linked into the one RuntimeClassManager before main runs. Network
// packets name a class by its index, stored data by its ID; the kind test walks the parents.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "base/WString.h"

class RuntimeClassManager;

// Allocates and constructs one object of a class and returns it as an untyped pointer that
// points at the class's factory base (QovBase for objects, RPC for remote calls): convert it
// back only to that base.
using RuntimeClassFactory = void* (*)();

// The class ID of a class registered under its own name: h = h * 33 + unit, modulo 2^32, over
// the name's UTF-16 units.
constexpr uint32_t hashClassName(std::u16string_view name) {
    uint32_t h = 0;
    for (char16_t unit : name) h = h * 33u + static_cast<uint32_t>(unit);
    return h;
}

// The registry name of a class registered by ID: "_" and the ID as eight lower-case hex digits.
WString classNameForID(uint32_t classID);

class RuntimeClass {
public:
    // The C++ class a record was declared for, as the registration macros give it: the
    // property layouts shared per class use it to know that an object is exactly of the
    // record's class and where the object's storage ends.
    struct CppShape {
        const std::type_info* type = nullptr;
        size_t size = 0;
    };
    template <class C> static CppShape shapeOf() { return {&typeid(C), sizeof(C)}; }

    // Registers with the program's manager. A parent equal to the record itself means none.
    // The parent's address is stored without reading it: the parent's record is often
    // constructed later during static initialisation.
    RuntimeClass(uint32_t classID, const WString& name, const RuntimeClass* parent, RuntimeClassFactory factory);
    // The same, for the registration macros: with the C++ class's shape.
    RuntimeClass(uint32_t classID, const WString& name, const RuntimeClass* parent, RuntimeClassFactory factory,
                 CppShape shape);
    // Registers with the given manager instead (tests build tables of their own).
    RuntimeClass(uint32_t classID, const WString& name, const RuntimeClass* parent, RuntimeClassFactory factory,
                 RuntimeClassManager& manager);
    virtual ~RuntimeClass() = default;

    RuntimeClass(const RuntimeClass&) = delete;
    RuntimeClass& operator=(const RuntimeClass&) = delete;

    // True when `base` is this record or one of its ancestors; false for null.
    bool isDerivedFrom(const RuntimeClass* base) const {
        if (!base) return false;
        for (const RuntimeClass* c = this; c; c = c->pParent)
            if (c == base) return true;
        return false;
    }
    WString getName() const { return name; }

    WString name;
    uint32_t classID;
    int32_t classIndex = -1; // -1 until the manager numbers the classes
    RuntimeClassFactory factory;
    RuntimeClass* pNext = nullptr;
    const RuntimeClass* pParent;
    CppShape cppShape; // empty for records made by hand (tests' own tables)
};

class RuntimeClassManager {
public:
    // A manager of its own, for tests; the program uses getInstance().
    RuntimeClassManager() = default;
    RuntimeClassManager(const RuntimeClassManager&) = delete;
    RuntimeClassManager& operator=(const RuntimeClassManager&) = delete;

    // The program's manager, made by the first registration whatever the order in which the
    // source files initialise.
    static RuntimeClassManager* getInstance() {
        static RuntimeClassManager manager;
        return &manager;
    }

    // Makes the record the new head of the list (called by the record's constructor).
    void registerClass(RuntimeClass* record);

    // Numbers the classes once: sorts every record by name (unsigned 16-bit units, a prefix
    // before its extensions) and sets each classIndex to its position. Two equal names set
    // bBadClasses. A second call changes nothing.
    void buildClassArray();

    // Lookups for data read from outside: null for an unknown index or ID, never fatal.
    const RuntimeClass* findByIndex(uint32_t classIndex) const {
        return classIndex < classArray.size() ? classArray[classIndex] : nullptr;
    }
    // The first record with the ID along the list, as stored files expect.
    const RuntimeClass* findByID(uint32_t classID) const;
    const RuntimeClass* findByName(const WString& name) const;

    bool bBadClasses = false;
    std::vector<RuntimeClass*> classArray;
    RuntimeClass* pFirstClass = nullptr;

private:
    // findByID's answers by ID, made from the list whose head was byIdHead_ (a registration
    // makes a new head, and the table is made again on the next lookup): a level or a saved
    // game names a class per object, and a search along a list of a thousand records each time
    // was most of reading one.
    mutable std::unordered_map<uint32_t, const RuntimeClass*> byId_;
    mutable const RuntimeClass* byIdHead_ = nullptr;
};

// Factory for QOV_RUNTIME_CLASS and QOV_RUNTIME_CLASS_ID: a class hierarchy names the base its
// factory hands out with a member type FactoryBase (QovBase for objects, RPC for calls).
template <class T> void* qovFactory() {
    if constexpr (requires { typename T::FactoryBase; })
        return static_cast<typename T::FactoryBase*>(new T());
    else
        return new T();
}

// Inside the class (public section): the record and the first virtual operation.
// The ROOT form is for the first class of a hierarchy (no virtual operation to override).
#define QOV_DECLARE_RUNTIME_CLASS()                                                                                    \
    static RuntimeClass classRecord;                                                                                   \
    const RuntimeClass* getRuntimeClass() const override
#define QOV_DECLARE_ROOT_RUNTIME_CLASS()                                                                               \
    static RuntimeClass classRecord;                                                                                   \
    virtual const RuntimeClass* getRuntimeClass() const

// In the class's source file. Classes registered under their own name take the name's hash as
// their ID. `factory` is qovFactory<Class> or nullptr.
#define QOV_RUNTIME_CLASS(Class, Parent, factory)                                                                      \
    RuntimeClass Class::classRecord(hashClassName(u"" #Class), u"" #Class, &Parent::classRecord, (factory),            \
                                    RuntimeClass::shapeOf<Class>());                                                   \
    const RuntimeClass* Class::getRuntimeClass() const { return &Class::classRecord; }

// A named class with no parent class in the registry.
#define QOV_RUNTIME_CLASS_ROOT(Class, factory)                                                                         \
    RuntimeClass Class::classRecord(hashClassName(u"" #Class), u"" #Class, nullptr, (factory),                         \
                                    RuntimeClass::shapeOf<Class>());                                                   \
    const RuntimeClass* Class::getRuntimeClass() const { return &Class::classRecord; }

// Classes registered by ID (the game's classes and every remote call) are named "_%08x" after
// their ID and always have a factory.
//
// Class IDs are stored in saved games and level files, so each is frozen once chosen and
// written here as a literal. Rule for choosing a new one: the three IDs the design fixes stay
// (0xAE3F6255 destroyChildren's call, 0xF8477391 GameObject, 0x4229753A ContextMenu); every
// other class takes hashClassName of its C++ class name at the time it is first registered,
// e.g. QOV_RUNTIME_CLASS_ID(Weapon, GameObject, 0x...) with hashClassName(u"Weapon"). Never
// change an ID after that, not even when the class is renamed. An ID repeated among these
// classes is caught at start-up (bBadClasses); the class-table test checks that no two
// registered classes share an ID at all.
#define QOV_RUNTIME_CLASS_ID(Class, Parent, classIDValue)                                                              \
    RuntimeClass Class::classRecord((classIDValue), classNameForID(classIDValue), &Parent::classRecord,                \
                                    &qovFactory<Class>, RuntimeClass::shapeOf<Class>());                               \
    const RuntimeClass* Class::getRuntimeClass() const { return &Class::classRecord; }
