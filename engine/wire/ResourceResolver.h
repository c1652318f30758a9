// The lookup through which a packet names a resource: the resource registry implements it,
// so a resource travels as its registered name and is found by that name again.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/WString.h"

class QovBase;

class ResourceResolver {
public:
    virtual ~ResourceResolver() = default;
    // The resource registered under the name, or null; never fatal (the name may come from
    // outside input).
    virtual QovBase* findResource(const WString& name) = 0;
    // The same lookup by a name that is not a WString (a literal): a registry that can look
    // it up as it stands answers without building a string; by default the name is copied.
    virtual QovBase* findResourceByView(std::u16string_view name) { return findResource(WString(name)); }
    // The first name the resource was registered under, or empty when it has none.
    virtual WString findResourceName(const QovBase* resource) = 0;

    // The program's registry, used by packets that have no resolver of their own; the
    // engine installs it when it creates the registry and clears it when it deletes it.
    static ResourceResolver* installed();
    static void install(ResourceResolver* resolver);

    // Changes whenever an answer of the installed registry may have changed: another registry
    // installed, or names forgotten (their resources about to go). What was found through the
    // installed registry may be kept while this stays the same (InstalledResource).
    static uint64_t installedStamp();
    // Called by a registry when it forgets names (added names change no earlier answer).
    static void namesForgotten();
};
