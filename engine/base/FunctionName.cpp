#include "base/FunctionName.h"

#include <string_view>
#include <vector>

// The two compilers decorate the same function differently: GCC writes "SoundGroup* X::f()"
// and "{anonymous}", clang "SoundGroup *X::f()" and "(anonymous namespace)"; GCC names a
// template's members by its parameters ("Box<T, N>::first() [with T = int; int N = 4]"), clang
// by its arguments ("Box<int, 4>::first() [T = int, N = 4]"); a lambda is "f()::<lambda(int)>"
// in one and "auto f()::(anonymous class)::operator()(int) const" in the other. The name kept
// is what both agree on: the qualified name without template arguments and without the
// parameter lists of enclosing functions, "{anonymous}" for an anonymous namespace and
// "{lambda}" for a lambda.

namespace {

constexpr std::string_view kOperator = "operator";
constexpr std::string_view kOperatorSymbols = "+-*/%^&|~!=<>,";

bool isIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isOperatorSymbol(char c) { return kOperatorSymbols.find(c) != std::string_view::npos; }

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

bool startsWithWord(std::string_view text, std::string_view word) {
    return text.substr(0, word.size()) == word && (text.size() == word.size() || !isIdentifierChar(text[word.size()]));
}

bool isWordAt(const std::string& s, size_t at, std::string_view word) {
    return s.compare(at, word.size(), word) == 0 && (at == 0 || !isIdentifierChar(s[at - 1])) &&
           (at + word.size() >= s.size() || !isIdentifierChar(s[at + word.size()]));
}

// After the parameter list, the template arguments: " [with T = int; U = float]" (GCC) or
// " [T = int, U = float]" (clang).
void dropTemplateClause(std::string& s) {
    if (s.empty() || s.back() != ']') return;
    int depth = 0;
    for (size_t i = s.size(); i-- > 0;) {
        if (s[i] == ']')
            ++depth;
        else if (s[i] == '[' && --depth == 0) {
            if (i > 0 && s[i - 1] == ' ') s.resize(i - 1);
            return;
        }
    }
}

// "<lambda(int)>" and "(anonymous class)::operator()" both become "{lambda}"; GCC writes a
// lambda without its parameter list, which is given an empty one so that both read alike.
void markLambdas(std::string& s) {
    replaceAll(s, "(anonymous class)::operator()", "{lambda}");
    for (size_t at = s.find("<lambda("); at != std::string::npos; at = s.find("<lambda(", at)) {
        int depth = 0;
        size_t end = at + 7;
        for (; end < s.size(); ++end) {
            if (s[end] == '(')
                ++depth;
            else if (s[end] == ')' && --depth == 0)
                break;
        }
        if (end + 1 >= s.size() || s[end + 1] != '>') return;
        s.replace(at, end + 2 - at, "{lambda}");
    }
    if (s.size() >= 8 && s.compare(s.size() - 8, 8, "{lambda}") == 0) s += "()";
}

// Where the operator name that starts at `at` ("operator<<", "operator new []", "operator
// const char *") ends.
size_t operatorNameEnd(const std::string& s, size_t at) {
    size_t i = at + kOperator.size();
    while (i < s.size() && s[i] == ' ') ++i;
    if (s.compare(i, 2, "()") == 0 || s.compare(i, 2, "[]") == 0) return i + 2;
    for (std::string_view word : {std::string_view("new"), std::string_view("delete")}) {
        if (!isWordAt(s, i, word)) continue;
        size_t end = i + word.size();
        size_t next = end;
        while (next < s.size() && s[next] == ' ') ++next;
        return s.compare(next, 2, "[]") == 0 ? next + 2 : end;
    }
    if (i < s.size() && s[i] == '"') {
        i += 2;
        while (i < s.size() && isIdentifierChar(s[i])) ++i;
        return i;
    }
    if (i < s.size() && isOperatorSymbol(s[i])) {
        while (i < s.size() && isOperatorSymbol(s[i])) ++i;
        return i;
    }
    // A conversion: its type runs to the parameter list.
    int depth = 0;
    for (; i < s.size(); ++i) {
        if (s[i] == '<')
            ++depth;
        else if (s[i] == '>' && depth > 0)
            --depth;
        else if (s[i] == '(' && depth == 0)
            break;
    }
    while (i > at && s[i - 1] == ' ') --i;
    return i;
}

// Template argument lists and parameter lists left out, qualifiers of the names in it too
// (clang names a conversion to std::vector<int> "operator vector"), no blank before a pointer
// or reference mark.
std::string bareName(std::string_view text, bool dropQualifiers) {
    std::string out;
    int depth = 0;
    for (char c : text) {
        if (c == '<' || c == '(') {
            ++depth;
            continue;
        }
        if (c == '>' || c == ')') {
            if (depth > 0) --depth;
            continue;
        }
        if (depth > 0) continue;
        if ((c == '*' || c == '&') && !out.empty() && out.back() == ' ') out.pop_back();
        if (c == ':' && dropQualifiers) {
            while (!out.empty() && out.back() != ' ') out.pop_back();
            continue;
        }
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string canonicalOperator(std::string_view id) {
    std::string_view rest = id.substr(kOperator.size());
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    std::string out(kOperator);
    if (rest.empty()) return out;
    if (isIdentifierChar(rest.front())) {
        // "new", "delete" (each perhaps with "[]") or the type of a conversion.
        out += ' ';
        if (startsWithWord(rest, "new") || startsWithWord(rest, "delete")) {
            for (char c : rest)
                if (c != ' ') out += c;
            return out;
        }
        return out + bareName(rest, true);
    }
    for (char c : rest)
        if (c != ' ') out += c;
    return out;
}

// The '(' that matches the ')' at `close`, not looking before `begin`; npos when none.
size_t openingParenthesis(const std::string& s, const std::vector<bool>& inOperator, size_t begin, size_t close) {
    int depth = 0;
    for (size_t i = close + 1; i-- > begin;) {
        if (inOperator[i]) continue;
        if (s[i] == ')')
            ++depth;
        else if (s[i] == '(' && --depth == 0)
            return i;
    }
    return std::string::npos;
}

} // namespace

std::string qualifiedFunctionName(const char* prettyFunction) {
    std::string s = prettyFunction ? prettyFunction : "";
    replaceAll(s, "(anonymous namespace)", "{anonymous}");
    dropTemplateClause(s);
    markLambdas(s);

    // Operator names hold brackets and blanks of their own: they take no part in finding
    // the name's bounds.
    std::vector<bool> inOperator(s.size(), false);
    for (size_t at = s.find(kOperator); at != std::string::npos; at = s.find(kOperator, at + 1)) {
        if (!isWordAt(s, at, kOperator)) continue;
        const size_t end = operatorNameEnd(s, at);
        for (size_t i = at; i < end; ++i) inOperator[i] = true;
        at = end - 1;
    }

    // The name ends at its parameter list, the last group in parentheses (what follows it
    // are qualifiers: const, volatile, &). A function returning a function pointer,
    // "void (*X::f())(int)", has its name and parameter list inside the group before the
    // pointer's parameters.
    size_t begin = 0;
    size_t end = s.size();
    size_t nameEnd = s.size();
    for (;;) {
        size_t close = end;
        while (close > begin && (s[close - 1] != ')' || inOperator[close - 1])) --close;
        if (close == begin) break;
        const size_t open = openingParenthesis(s, inOperator, begin, close - 1);
        if (open == std::string::npos) break;
        if (open > begin && s[open - 1] == ')' && !inOperator[open - 1]) {
            const size_t outer = openingParenthesis(s, inOperator, begin, open - 1);
            if (outer == std::string::npos) break;
            begin = outer + 1;
            end = open - 1;
            continue;
        }
        nameEnd = open;
        break;
    }
    if (nameEnd == s.size()) nameEnd = end;

    // The name starts after the return type and specifiers: the last blank, pointer or
    // reference mark outside brackets before it.
    size_t nameBegin = begin;
    int depth = 0;
    for (size_t i = nameEnd; i-- > begin;) {
        if (inOperator[i]) continue;
        const char c = s[i];
        if (c == '>' || c == ')')
            ++depth;
        else if ((c == '<' || c == '(') && depth > 0)
            --depth;
        else if (depth == 0 && (c == ' ' || c == '*' || c == '&')) {
            nameBegin = i + 1;
            break;
        }
    }

    std::string name;
    for (size_t i = nameBegin; i < nameEnd;) {
        size_t next = i;
        if (inOperator[i]) {
            while (next < nameEnd && inOperator[next]) ++next;
            name += canonicalOperator(std::string_view(s).substr(i, next - i));
        } else {
            while (next < nameEnd && !inOperator[next]) ++next;
            name += bareName(std::string_view(s).substr(i, next - i), false);
        }
        i = next;
    }
    return name;
}
