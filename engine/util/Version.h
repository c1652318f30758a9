// The build's identity: the product tag, version tag and patch letter that name the
// user-data folders and data files, and the version text shown in the log and to peers.
#pragma once

#include "base/WString.h"

inline constexpr const char16_t* PRODUCT_TAG = u"RaxVesperil";
inline constexpr const char16_t* VERSION_TAG = u"5.05zvd";
inline constexpr const char16_t* PATCH_LETTER = u"e";

// "RaxVesperil v5.05zvd.e 64bit " on a 64-bit build ("32bit" on a 32-bit one) — the
// trailing blank is part of the text (its last field is empty) and logs compare it as it is.
WString getVersionString();
