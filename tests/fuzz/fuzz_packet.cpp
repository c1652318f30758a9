// Reads every packet primitive from arbitrary bytes: the reader must never crash, read past
// its data or end the program, whatever it is given. Values read are then written to a new
// packet and read back, which must give them again.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "base/Fatal.h"
#include "base/Text.h"
#include "object/ObjectList.h"
#include "object/QovBase.h"
#include "object/RuntimeClass.h"
#include "wire/ObjectResolver.h"
#include "wire/Packet.h"
#include "wire/ResourceResolver.h"

namespace {
[[noreturn]] void fatalIsAFinding(const FatalReport&) { std::abort(); }

struct Fixture : ObjectResolver, ResourceResolver {
    ObjectList list;
    QovBase* known = nullptr;
    Fixture() {
        setFatalHandler(&fatalIsAFinding);
        ObjectList::setCurrent(&list);
        known = new QovBase();
        known->objectUID = 3;
        RuntimeClassManager::getInstance()->buildClassArray();
    }
    QovBase* findObject(int32_t uid) override { return uid == 3 ? known : nullptr; }
    QovBase* findResource(const WString& name) override { return name == u"a" ? known : nullptr; }
    WString findResourceName(const QovBase* r) override { return r == known ? u"a" : u""; }
};

void check(bool condition) {
    if (!condition) std::abort();
}

// Reads one value of the kind the op names from `from` and, when that worked, writes it to `to`.
void transfer(Packet& from, Packet& to, uint8_t op) {
    switch (op % 16) {
    case 0: {
        uint8_t v = 0;
        from.doBit(v, op >> 5);
        if (!from.hasError()) to.doBit(v, op >> 5);
        break;
    }
    case 1: {
        uint8_t v = 0;
        from.doBits(v, op >> 4 & 7);
        if (!from.hasError()) to.doBits(v, op >> 4 & 7);
        break;
    }
    case 2: {
        bool v = false;
        from.doBool(v);
        if (!from.hasError()) to.doBool(v);
        break;
    }
    case 3: {
        uint32_t v = 0;
        from.doUInt(v);
        if (!from.hasError()) to.doUInt(v);
        break;
    }
    case 4: {
        int32_t v = 0;
        from.doInt(v);
        if (!from.hasError()) to.doInt(v);
        break;
    }
    case 5: {
        float v = 0;
        from.doHalf(v);
        if (!from.hasError()) to.doHalf(v);
        break;
    }
    case 6: {
        double v = 0;
        from.doDouble(v);
        if (!from.hasError()) to.doDouble(v);
        break;
    }
    case 7: {
        uint32_t v = 0;
        from.doRawU32(v);
        if (!from.hasError()) to.doRawU32(v);
        break;
    }
    case 8: {
        NetAddress a;
        from.doAddress(a);
        if (!from.hasError()) to.doAddress(a);
        break;
    }
    case 9: {
        WString s;
        const int32_t maxLength = (op >> 4) == 15 ? -1 : (op >> 4) * 8;
        from.doUString(s, maxLength);
        // Malformed UTF-8 decodes to U+FFFD (3 bytes); a text that would then not fit when
        // written again is refused by the reader, so every text read can be echoed.
        if (!from.hasError()) {
            check(wstringToUtf8(s).size() < Packet::BUFFERSIZE);
            to.doUString(s, maxLength);
        }
        break;
    }
    case 10: {
        const RuntimeClass* c = nullptr;
        from.doClassID(c, &QovBase::classRecord);
        if (!from.hasError()) to.doClassID(c);
        break;
    }
    case 11: {
        QovBase* o = nullptr;
        from.doPointer2(o);
        if (!from.hasError()) to.doPointer2(o);
        break;
    }
    case 12: {
        QovBase* r = nullptr;
        from.doResourcePointer2(r);
        if (!from.hasError()) to.doResourcePointer2(r);
        break;
    }
    case 13: {
        const int32_t n = op >> 4;
        auto sub = from.extractSubPacket(n);
        check(sub->hasError() || sub->size() == n);
        if (!from.hasError()) {
            (void)sub->crc32(0, -1);
            if (n > 0) to.doBytes(sub->getCapacity() > 0 ? const_cast<uint8_t*>(sub->data()) : nullptr, n);
        }
        break;
    }
    case 14: {
        float v[3] = {};
        from.doHalfVector(v);
        if (!from.hasError()) to.doHalfVector(v);
        break;
    }
    default: {
        uint8_t b[3];
        from.doBytes(b, op >> 6);
        if (!from.hasError()) to.doBytes(b, op >> 6);
        break;
    }
    }
}

Packet* newPacket(uint32_t kind, Fixture& fixture) {
    Packet* p = new Packet(kind, 16);
    p->objectResolver = &fixture;
    p->resourceResolver = &fixture;
    return p;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture fixture;
    if (size < 1) return 0;
    const uint32_t kind = data[0] & 7u;
    std::unique_ptr<Packet> in(newPacket(kind, fixture));
    in->loadForReading(data + 1, static_cast<int32_t>(size - 1));
    std::unique_ptr<Packet> echo(newPacket(kind, fixture));

    std::vector<uint8_t> ops;
    while (!in->hasError() && in->hasBytesLeft(1)) {
        uint8_t op = 0;
        in->doBytes(&op, 1);
        transfer(*in, *echo, op);
        if (!in->hasError()) ops.push_back(op);
        check(in->getPosition() <= in->getLength());
    }
    (void)in->crc32(0, -1);

    // What the reader accepted, once written by us, reads back without error and writes the
    // very same bytes again.
    echo->rewindToRead();
    std::unique_ptr<Packet> again(newPacket(kind, fixture));
    for (uint8_t op : ops) transfer(*echo, *again, op);
    check(!echo->hasError());
    check(!echo->hasBytesLeft(1));
    check(again->size() == echo->size() && std::memcmp(again->data(), echo->data(), size_t(echo->size())) == 0);
    return 0;
}
