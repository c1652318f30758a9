// A member that points at another object or at a resource. It travels as an object UID, a
// resource name (RESOURCE) or, with UNRESOLVED_SLOT in snapshots that do not resolve
// references, as an empty 4-byte slot. No address is ever taken from text or data.
#pragma once

#include "property/Property.h"

class PropertyPointer : public Property {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // `member` is the described pointer member (T* of any object class). targetClass is what
    // the level editor accepts; serialisation and text ignore it.
    template <class T>
    PropertyPointer(const WString& name, uint32_t flags, T** member, const RuntimeClass* targetClass)
        : Property(name, flags), pData(member), targetClass(targetClass), getter(&getAs<T>), setter(&setAs<T>) {}

    void netSerializeProperty(Packet* packet) override;

    // What a shared per-class layout keeps of a plain pointer descriptor: its flags and its
    // member type, enough to transfer the member of any object of the class (stored without
    // setValue, so only for descriptors that do not override it).
    struct Slot {
        uint32_t flags = 0;
        QovBase* (*getter)(void*) = nullptr;
        bool (*setter)(void*, QovBase*, bool) = nullptr;
        void transfer(Packet* packet, void* member) const;
        bool operator==(const Slot&) const = default;
    };
    Slot slot() const { return {flags, getter, setter}; }
    // The registered resource name, "NULL", or the object's address as "%08lx".
    WString toString() override;
    // A registered resource name; "NULL" or a hex zero ("0") clears; "#<uid>" names a
    // registered object of the running role. Anything else changes nothing (false).
    bool fromString(const WString& text) override;
    // "name:NULL" or "name:<class name><objectUID>".
    WString describe() override;

    // Stores the pointer into the member; every change this descriptor makes goes through it.
    // An object that is not of the member's C++ type is stored as null.
    virtual void setValue(QovBase* value);

    QovBase* getValue() const { return getter(pData); }
    // The object fits the member's C++ type (null always fits).
    bool accepts(QovBase* value) const;

    void* pData;
    const RuntimeClass* targetClass;

private:
    template <class T> static QovBase* getAs(void* member) { return *static_cast<T**>(member); }
    template <class T> static bool setAs(void* member, QovBase* value, bool store) {
        T* typed = value ? dynamic_cast<T*>(value) : nullptr;
        if (value && !typed) return false;
        if (store) *static_cast<T**>(member) = typed;
        return true;
    }

    QovBase* (*getter)(void*);
    bool (*setter)(void*, QovBase*, bool);
};
