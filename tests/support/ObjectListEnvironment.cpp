// A default object list for the whole test run, so that any test may create engine objects
// without an engine; tests that count objects publish their own (ScopedObjectList).
#include "object/ObjectList.h"

namespace {

struct DefaultObjectList {
    DefaultObjectList() { ObjectList::setCurrent(&list); }
    ObjectList list;
};

DefaultObjectList defaultList;

} // namespace
