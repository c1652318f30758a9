// Class records and their numbering.
#include "object/RuntimeClass.h"

#include <algorithm>

WString classNameForID(uint32_t classID) {
    static const char16_t digits[] = u"0123456789abcdef";
    WString name(9, u'_');
    for (int i = 0; i < 8; ++i) name[8 - i] = digits[(classID >> (4 * i)) & 15];
    return name;
}

RuntimeClass::RuntimeClass(uint32_t classID, const WString& name, const RuntimeClass* parent,
                           RuntimeClassFactory factory)
    : RuntimeClass(classID, name, parent, factory, *RuntimeClassManager::getInstance()) {}

RuntimeClass::RuntimeClass(uint32_t classID, const WString& name, const RuntimeClass* parent,
                           RuntimeClassFactory factory, CppShape shape)
    : RuntimeClass(classID, name, parent, factory, *RuntimeClassManager::getInstance()) {
    cppShape = shape;
}

RuntimeClass::RuntimeClass(uint32_t classID, const WString& name, const RuntimeClass* parent,
                           RuntimeClassFactory factory, RuntimeClassManager& manager)
    : name(name), classID(classID), factory(factory), pParent(parent == this ? nullptr : parent) {
    manager.registerClass(this);
}

void RuntimeClassManager::registerClass(RuntimeClass* record) {
    record->pNext = pFirstClass;
    pFirstClass = record;
}

void RuntimeClassManager::buildClassArray() {
    if (!classArray.empty()) return;
    for (RuntimeClass* c = pFirstClass; c; c = c->pNext) classArray.push_back(c);
    // std::u16string compares its units as unsigned 16-bit values, a prefix first.
    std::sort(classArray.begin(), classArray.end(),
              [](const RuntimeClass* a, const RuntimeClass* b) { return a->name < b->name; });
    // After sorting, equal names are neighbours, so every duplicate is found here.
    for (size_t i = 1; i < classArray.size(); ++i)
        if (classArray[i - 1]->name == classArray[i]->name) bBadClasses = true;
    for (size_t i = 0; i < classArray.size(); ++i) classArray[i]->classIndex = static_cast<int32_t>(i);
}

const RuntimeClass* RuntimeClassManager::findByID(uint32_t classID) const {
    if (byIdHead_ != pFirstClass || (byId_.empty() && pFirstClass)) {
        byId_.clear();
        // The first record with an ID along the list is the one kept.
        for (const RuntimeClass* c = pFirstClass; c; c = c->pNext) byId_.emplace(c->classID, c);
        byIdHead_ = pFirstClass;
    }
    const auto found = byId_.find(classID);
    return found == byId_.end() ? nullptr : found->second;
}

const RuntimeClass* RuntimeClassManager::findByName(const WString& name) const {
    for (const RuntimeClass* c = pFirstClass; c; c = c->pNext)
        if (c->name == name) return c;
    return nullptr;
}
