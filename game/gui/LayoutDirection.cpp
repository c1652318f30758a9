#include "gui/LayoutDirection.h"

int32_t gLayoutDirection = 1;
float gLayoutDirectionF = 1.0f;
int32_t gAlignLeading = 2;
int32_t gAlignTrailing = 8;
int32_t gAlignLeading1 = 3;
int32_t gAlignTrailing1 = 9;
int32_t gAlignLeadingMiddle = 18;
int32_t gAlignTrailingMiddle = 24;
int32_t gAlignLeadingLow = 34;
int32_t gAlignTrailingLow = 40;
int32_t gCaptionLeading = 4;
int32_t gCaptionTrailing = 6;

void setLayoutDirection(bool rightToLeft) {
    gLayoutDirection = rightToLeft ? -1 : 1;
    gLayoutDirectionF = rightToLeft ? -1.0f : 1.0f;
    gAlignLeading = rightToLeft ? 8 : 2;
    gAlignTrailing = rightToLeft ? 2 : 8;
    gAlignLeading1 = rightToLeft ? 9 : 3;
    gAlignTrailing1 = rightToLeft ? 3 : 9;
    gAlignLeadingMiddle = rightToLeft ? 24 : 18;
    gAlignTrailingMiddle = rightToLeft ? 18 : 24;
    gAlignLeadingLow = rightToLeft ? 40 : 34;
    gAlignTrailingLow = rightToLeft ? 34 : 40;
    gCaptionLeading = rightToLeft ? 6 : 4;
    gCaptionTrailing = rightToLeft ? 4 : 6;
}
