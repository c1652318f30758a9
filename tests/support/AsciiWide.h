#pragma once
// ASCII text as the engine's wide string, one unit a byte.

#include <string>

#include "base/WString.h"

inline WString asciiWide(const std::string& text) { return WString(text.begin(), text.end()); }
