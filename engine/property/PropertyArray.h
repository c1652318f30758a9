// The level editor's per-vertex arrays (floats, vectors): the elements' memory image at the
// packet's byte cursor, little-endian IEEE singles, with no count of their own. The count is
// another member of the object, described (and so read) before the array.
//
// Reading is outside input: a negative count, or one that needs more bytes than the packet
// has left, marks the packet bad and leaves the array null; nothing is allocated from it.
#pragma once

#include <cstdint>
#include <type_traits>

#include "base/Fatal.h"
#include "base/Format.h"
#include "math/V3.h"
#include "property/PropertyArrayBase.h"
#include "property/PropertyFloatRange.h"
#include "wire/Packet.h"

template <class T> class PropertyArray : public PropertyArrayBase {
public:
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, V3>, "arrays of floats or vectors");
    static constexpr int32_t kElementSize = std::is_same_v<T, float> ? 4 : 12;

    PropertyArray(const WString& name, uint32_t flags, T** data, int32_t* count, PropertyRange range = kLevelNumberRange)
        : PropertyArrayBase(name, flags), pData(data), pCount(count), range(asFloats(range)) {}

    void netSerializeProperty(Packet* packet) override {
        const int32_t n = *pCount;
        if (packet->isWriting()) {
            QOV_ASSERT(n <= 0 || *pData != nullptr);
            for (int32_t i = 0; i < n; ++i) transfer(packet, (*pData)[i]);
            return;
        }
        // Our own invariant: an array is read once, into an object made for reading.
        QOV_ASSERT(*pData == nullptr);
        if (packet->hasError()) return;
        if (n < 0 || (n > 0 && !packet->hasBytesLeft(n > INT32_MAX / kElementSize ? INT32_MAX : n * kElementSize))) {
            packet->setError();
            return;
        }
        *pData = new T[size_t(n)]();
        for (int32_t i = 0; i < n; ++i) transfer(packet, (*pData)[i]);
    }

    WString toString() override { return formatString(u"array[%d]", *pCount); }

    bool sharedMembers(std::vector<const void*>& members) const override {
        members.push_back(pData);
        members.push_back(pCount);
        return true;
    }
    void moveMembers(std::ptrdiff_t bytes) override {
        pData = reinterpret_cast<T**>(reinterpret_cast<uintptr_t>(pData) + uintptr_t(bytes));
        pCount = reinterpret_cast<int32_t*>(reinterpret_cast<uintptr_t>(pCount) + uintptr_t(bytes));
    }

    // Every element (each coordinate of a vector) lies in the range.
    const PropertyRange* valueRange() const override { return &range; }
    void numericValues(std::vector<double>& out) const override {
        if (!*pData) return;
        for (int32_t i = 0; i < *pCount; ++i) {
            if constexpr (std::is_same_v<T, float>) {
                out.push_back(static_cast<double>((*pData)[i]));
            } else {
                out.push_back(static_cast<double>((*pData)[i].x));
                out.push_back(static_cast<double>((*pData)[i].y));
                out.push_back(static_cast<double>((*pData)[i].z));
            }
        }
    }

    T** pData;
    int32_t* pCount;
    PropertyRange range;

private:
    static void transfer(Packet* packet, float& v) { packet->doFloat(v); }
    static void transfer(Packet* packet, V3& v) {
        packet->doFloat(v.x);
        packet->doFloat(v.y);
        packet->doFloat(v.z);
    }
};
