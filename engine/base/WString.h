// The system's text type: 16-bit units everywhere (names, keys, paths, messages).
// wchar_t is 32-bit on Linux, so it is never used for text.
#pragma once

#include <string>

using WChar = char16_t;
using WString = std::u16string;
