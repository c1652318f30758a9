// The tokens of a C++ source as the tree's text checks read it: comments, string and character
// literals and preprocessor lines are blanked first, so that what remains is code, each token
// with its line.
#pragma once

#include <string>
#include <vector>

namespace include_check {

struct Token {
    std::string text;
    int line = 0;
};

bool isIdentifier(const std::string& s);

// A macro's name (TEST_F, QOV_RUNTIME_CLASS): upper case, digits and underscores only.
bool isMacroName(const std::string& s);

// The text with comments, literals and preprocessor lines blanked (line breaks kept).
std::string blanked(const std::string& s);

// Identifiers, numbers, "::" and single punctuation characters, in text order.
std::vector<Token> sourceTokens(const std::string& text);

// A statement's tokens without its template heads (template <class T> ...).
std::vector<Token> withoutTemplateHeads(std::vector<Token> statement);

} // namespace include_check
