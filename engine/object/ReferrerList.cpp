// The referrer list's destructor empties every link still pointing at its object.
#include "object/ReferrerList.h"

#include "object/ReferenceLink.h"

ReferrerList::~ReferrerList() {
    // setTarget(nullptr) takes the link out of this list, so the loop ends.
    while (firstChild) static_cast<ReferenceLink*>(firstChild)->setTarget(nullptr);
}
