// The user's language from the platform's locale settings.
#include "util/SystemLanguage.h"

#include "base/Text.h"
#include "plat/SystemInfo.h"

WString getSystemLanguageCode() { return utf8ToWString(plat::languageCode()); }
