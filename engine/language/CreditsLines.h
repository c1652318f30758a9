// The lines of the credits in their fixed order, from the current language's texts: the
// product's title, subtitle and copyright, the roles with their names in two columns, the
// translators that the language names, and the testers. The credits screen lays them out
// from the top down (a title line, or a line of a left and a right text).
#pragma once

#include <vector>

#include "base/WString.h"

class Language;

struct CreditsLine {
    bool bTitle = false; // a title line: the text is in left
    WString left;
    WString right;
};

std::vector<CreditsLine> buildCreditsLines(const Language& language);
