// The compiled-in language tables that the build generates from the language source
// (tools/language): the keys in id order and one row of texts per language. A row slot is
// null where the language has no text yet (a gap that the build reports).
#pragma once

#include <cstdint>

#include "language/TextIds.h"

inline constexpr int32_t kLanguageCount = 8;

// The one shared empty text: every empty slot of every row points here.
extern const char16_t kLanguageEmptyText[1];

extern const char16_t* const kLanguageKeys[kTextCount];

extern const char16_t* const kLanguageTextsEn[kTextCount];
extern const char16_t* const kLanguageTextsFr[kTextCount];
extern const char16_t* const kLanguageTextsDe[kTextCount];
extern const char16_t* const kLanguageTextsIt[kTextCount];
extern const char16_t* const kLanguageTextsEs[kTextCount];
extern const char16_t* const kLanguageTextsPl[kTextCount];
extern const char16_t* const kLanguageTextsCs[kTextCount];
extern const char16_t* const kLanguageTextsRu[kTextCount];

// The number of null slots of each row.
extern const int32_t kLanguageGapsEn;
extern const int32_t kLanguageGapsFr;
extern const int32_t kLanguageGapsDe;
extern const int32_t kLanguageGapsIt;
extern const int32_t kLanguageGapsEs;
extern const int32_t kLanguageGapsPl;
extern const int32_t kLanguageGapsCs;
extern const int32_t kLanguageGapsRu;
