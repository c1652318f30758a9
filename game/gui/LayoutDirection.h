// The program-wide layout values that follow the reading order of the current language: the
// sign of the layout direction, the text alignments of leading and trailing text, and the
// caption sides of the menu items. Every menu screen sets them when it is built, so items
// built afterwards read the current language's values and items built before keep theirs.
#pragma once

#include <cstdint>

extern int32_t gLayoutDirection;
extern float gLayoutDirectionF;
extern int32_t gAlignLeading;
extern int32_t gAlignTrailing;
extern int32_t gAlignLeading1;
extern int32_t gAlignTrailing1;
extern int32_t gAlignLeadingMiddle;
extern int32_t gAlignTrailingMiddle;
extern int32_t gAlignLeadingLow;
extern int32_t gAlignTrailingLow;
extern int32_t gCaptionLeading;
extern int32_t gCaptionTrailing;

// Sets every value above for left-to-right or right-to-left reading.
void setLayoutDirection(bool rightToLeft);
