// The version text of the build.
#include "util/Version.h"

#include "base/Format.h"

WString getVersionString() {
    // The word size of this build: the field that named the 32-bit build tells the truth here.
    constexpr const char16_t* kWordSize = sizeof(void*) == 8 ? u"64bit" : u"32bit";
    return formatString(u"%s v%s.%s %s %s", PRODUCT_TAG, VERSION_TAG, PATCH_LETTER, kWordSize, u"");
}
