// The user's language from the platform's locale settings.
#include "util/SystemLanguage.h"

#include "plat/SystemInfo.h"
#include "text/Text.h"

WString getSystemLanguageCode() { return utf8ToWString(plat::languageCode()); }
