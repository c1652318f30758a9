// Value probes into the running role's lockstep audit.
#include "net/LockstepProbe.h"

#include "net/NetRole.h"
#include "object/QovBase.h"

namespace {

void record(const char16_t* what, const QovBase* object, const double* values, int32_t count) {
    NetRole* role = NetRole::running();
    if (!role || !role->audit.bEnabled) return;
    if (!(role->bExecutesOnServer && role->bExecutesOnClient)) return;
    role->audit.recordProbe(what, object, values, count);
}

} // namespace

namespace lockstep {

void probe(const char16_t* what, const QovBase* object, double value) { record(what, object, &value, 1); }

void probe(const char16_t* what, const QovBase* object, double x, double y) {
    const double values[2] = {x, y};
    record(what, object, values, 2);
}

void probe(const char16_t* what, const QovBase* object, double x, double y, double z) {
    const double values[3] = {x, y, z};
    record(what, object, values, 3);
}

void probeState(const QovBase* object) {
    if (!object) return;
    const double values[2] = {double(object->state), double(object->stateGoto)};
    record(u"state", object, values, 2);
}

} // namespace lockstep
