#include "base/FunctionName.h"

#include <cstring>

std::string qualifiedFunctionName(const char* prettyFunction) {
    std::string s = prettyFunction ? prettyFunction : "";
    // Names in an anonymous namespace read alike whichever compiler built the program.
    static constexpr char kLongAnonymous[] = "(anonymous namespace)";
    for (size_t at = s.find(kLongAnonymous); at != std::string::npos; at = s.find(kLongAnonymous, at))
        s.replace(at, sizeof kLongAnonymous - 1, "{anonymous}");
    // Drop the parameter list: the first '(' at template depth 0 that is not part of
    // "operator()" ends the name.
    int depth = 0;
    size_t end = s.size();
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '<')
            ++depth;
        else if (c == '>' && depth > 0)
            --depth;
        else if (c == '(' && depth == 0) {
            if (i >= 8 && s.compare(i - 8, 8, "operator") == 0 && i + 1 < s.size() && s[i + 1] == ')') {
                ++i;
                continue;
            }
            end = i;
            break;
        }
    }
    s.resize(end);
    // Drop the return type and specifiers: everything up to the last blank at depth 0.
    depth = 0;
    size_t begin = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '<')
            ++depth;
        else if (c == '>' && depth > 0)
            --depth;
        else if (c == ' ' && depth == 0)
            begin = i + 1;
    }
    return s.substr(begin);
}
