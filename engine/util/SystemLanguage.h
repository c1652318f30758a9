// The user's language, for choosing the first language of a new installation.
#pragma once

#include "base/WString.h"

// The ISO 639 code (two or three letters, such as "en") of the user's locale settings;
// empty when the system names none, which matches no known language.
WString getSystemLanguageCode();
