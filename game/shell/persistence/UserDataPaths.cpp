// File names of the player's data.
#include "persistence/UserDataPaths.h"

#include "util/SystemPaths.h"
#include "util/Version.h"

WString getProductTag() { return PRODUCT_TAG; }

WString getUserDataFolder() { return getAppDataFolder(); }

WString getOlderVersionFolder(const WString& versionTag) { return getUserDataFolder() + u"../" + versionTag + u"/"; }
