#include "SourceTokens.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace include_check {

bool isIdentifier(const std::string& s) {
    return !s.empty() && (std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_');
}

bool isMacroName(const std::string& s) {
    if (!isIdentifier(s)) return false;
    for (char c : s)
        if (std::islower(static_cast<unsigned char>(c))) return false;
    return s.size() > 1;
}

std::string blanked(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    const size_t n = s.size();
    size_t i = 0;
    bool lineStart = true;
    auto skipTo = [&](size_t end) {
        for (; i < end && i < n; ++i) out.push_back(s[i] == '\n' ? '\n' : ' ');
    };
    while (i < n) {
        const char c = s[i];
        if (c == '\n') {
            out.push_back(c);
            ++i;
            lineStart = true;
            continue;
        }
        if (lineStart && c == '#') {
            // To the end of the line and its continuations.
            size_t end = i;
            while (end < n && s[end] != '\n') end += (s[end] == '\\' && end + 1 < n) ? 2 : 1;
            skipTo(end);
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(c))) lineStart = false;
        if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            skipTo(s.find('\n', i) == std::string::npos ? n : s.find('\n', i));
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const size_t end = s.find("*/", i + 2);
            skipTo(end == std::string::npos ? n : end + 2);
            continue;
        }
        // A raw string: R"delimiter( ... )delimiter", with an optional encoding prefix.
        if (c == 'R' && i + 1 < n && s[i + 1] == '"' &&
            (i == 0 || !(std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '_') ||
             s[i - 1] == 'u' || s[i - 1] == 'U' || s[i - 1] == 'L' || s[i - 1] == '8')) {
            const size_t open = s.find('(', i + 2);
            if (open != std::string::npos) {
                const std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
                const size_t end = s.find(close, open);
                skipTo(end == std::string::npos ? n : end + close.size());
                continue;
            }
        }
        // A quote after a digit separates digits (1'000), otherwise it opens a literal.
        if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(s[i - 1]))))) {
            size_t end = i + 1;
            while (end < n && s[end] != c && s[end] != '\n') end += s[end] == '\\' ? 2 : 1;
            skipTo(end + 1);
            continue;
        }
        out.push_back(c);
        ++i;
    }
    return out;
}

std::vector<Token> sourceTokens(const std::string& text) {
    const std::string s = blanked(text);
    std::vector<Token> out;
    int line = 1;
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '\n') ++line;
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            while (end < s.size() && (std::isalnum(static_cast<unsigned char>(s[end])) || s[end] == '_' || s[end] == '.'))
                ++end;
            // Identifiers stop at a dot; numbers keep theirs.
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                const size_t dot = s.find('.', i);
                if (dot != std::string::npos && dot < end) end = dot;
            }
        } else if (c == ':' && i + 1 < s.size() && s[i + 1] == ':') {
            end = i + 2;
        }
        out.push_back({s.substr(i, end - i), line});
        i = end;
    }
    return out;
}

std::vector<Token> withoutTemplateHeads(std::vector<Token> st) {
    while (!st.empty() && st[0].text == "template") {
        size_t k = 1;
        for (int depth = 0; k < st.size(); ++k) {
            if (st[k].text == "<") ++depth;
            if (st[k].text == ">" && --depth == 0) break;
        }
        st.erase(st.begin(), st.begin() + static_cast<std::ptrdiff_t>(std::min(k + 1, st.size())));
    }
    return st;
}

} // namespace include_check
