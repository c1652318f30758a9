// The version text of the build.
#include "util/Version.h"

#include "base/Format.h"

WString getVersionString() {
    // "32bit" stays although the build is 64-bit: it identifies this build to peers.
    return formatString(u"%s v%s.%s %s %s", PRODUCT_TAG, VERSION_TAG, PATCH_LETTER, u"32bit", u"");
}
