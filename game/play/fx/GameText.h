// The texts of the game by id: the engine's current language, or the built-in English texts
// where no engine runs (the headless solo runs and tests).
#pragma once

#include <cstdint>

#include "base/WString.h"

WString gameText(int32_t textId);
// The text of a language key (level data names its texts by key); empty for an unknown key.
WString gameTextByKey(const WString& key);
