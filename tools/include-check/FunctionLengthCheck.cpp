// The function bodies of a source, found by following its braces: a brace at namespace or class
// scope opens a namespace, a class (or enum), a function or an initialiser, told apart by the
// statement before it; every brace inside a function belongs to that function.
#include "FunctionLengthCheck.h"

#include "SourceTokens.h"

namespace include_check {
namespace {

enum class BraceScope { Namespace, Class, Function, Block, Initialiser, MemberInitialiser };

bool opensDeclarations(BraceScope scope) { return scope == BraceScope::Namespace || scope == BraceScope::Class; }

// The statement without its template heads (template <class T> ...) and without the macros
// before it that end without a semicolon (QOV_RUNTIME_CLASS(...) namespace {).
std::vector<Token> withoutHeads(std::vector<Token> st) {
    for (;;) {
        if (st.size() < 3 || !isMacroName(st[0].text) || st[1].text != "(") break;
        size_t k = 1;
        for (int depth = 0; k < st.size(); ++k) {
            if (st[k].text == "(") ++depth;
            if (st[k].text == ")" && --depth == 0) break;
        }
        if (k + 1 >= st.size()) break;
        st.erase(st.begin(), st.begin() + static_cast<std::ptrdiff_t>(k + 1));
    }
    return withoutTemplateHeads(st);
}

// The index of the first "(" outside parentheses (an operator's own sign skipped), or the size.
size_t firstParenthesis(const std::vector<Token>& st) {
    for (size_t k = 0; k < st.size(); ++k) {
        if (st[k].text == "operator") {
            // operator() and operator<(...): the sign is no parenthesis of the head.
            if (k + 2 < st.size() && st[k + 1].text == "(" && st[k + 2].text == ")") k += 2;
            continue;
        }
        if (st[k].text == "(") return k;
    }
    return st.size();
}

// An assignment before the head's first parenthesis: the statement defines a variable.
bool assignsBefore(const std::vector<Token>& st, size_t end) {
    for (size_t k = 0; k < end; ++k) {
        if (st[k].text != "=") continue;
        const std::string& before = k > 0 ? st[k - 1].text : std::string();
        if (before == "operator" || before == "=" || before == "!" || before == "<" || before == ">") continue;
        if (k + 1 < st.size() && st[k + 1].text == "=") continue;
        return true;
    }
    return false;
}

bool declaresType(const std::vector<Token>& st, size_t end) {
    for (size_t k = 0; k < end; ++k) {
        const std::string& t = st[k].text;
        if (t == "class" || t == "struct" || t == "union" || t == "enum") return true;
    }
    return false;
}

// After the parameter list a ":" starts a constructor's member initialisers; a brace that
// follows a member's name there initialises that member, it does not open the body.
bool opensMemberInitialiser(const std::vector<Token>& st, size_t open) {
    int depth = 0;
    size_t close = st.size();
    for (size_t k = open; k < st.size(); ++k) {
        if (st[k].text == "(") ++depth;
        if (st[k].text == ")" && --depth == 0) {
            close = k;
            break;
        }
    }
    bool initialisers = false;
    for (size_t k = close + 1; k < st.size(); ++k) initialisers = initialisers || st[k].text == ":";
    if (!initialisers) return false;
    const std::string& last = st.back().text;
    return last == ">" || (isIdentifier(last) && last != "const" && last != "override" && last != "final" &&
                           last != "noexcept" && last != "volatile" && last != "mutable");
}

// The name before the parameter list, with its qualifiers (Qov::frame, Foo::~Foo, operator<).
std::string headName(const std::vector<Token>& st, size_t open) {
    size_t k = open;
    for (size_t m = 0; m < open; ++m)
        if (st[m].text == "operator") k = m;
    if (k == open) {
        if (open == 0 || !isIdentifier(st[open - 1].text)) return "(unnamed)";
        k = open - 1;
    }
    if (k >= 1 && st[k - 1].text == "~") --k;
    while (k >= 2 && st[k - 1].text == "::" && isIdentifier(st[k - 2].text)) k -= 2;
    std::string name;
    for (size_t m = k; m < open; ++m) name += st[m].text;
    return name;
}

bool underFunctionFolder(const std::string& path) {
    for (const char* top : {"engine/", "game/", "platform/"})
        if (path.rfind(top, 0) == 0) return true;
    return false;
}

} // namespace

std::vector<FunctionSpan> functionSpans(const std::string& text) {
    std::vector<FunctionSpan> out;
    struct Open {
        BraceScope scope;
        size_t span; // into out, for a function
    };
    std::vector<Open> stack;
    std::vector<Token> statement;
    auto atDeclarations = [&] { return stack.empty() || opensDeclarations(stack.back().scope); };
    for (const Token& t : sourceTokens(text)) {
        if (t.text == "{") {
            if (!atDeclarations()) {
                stack.push_back({BraceScope::Block, 0});
                continue;
            }
            const std::vector<Token> st = withoutHeads(statement);
            const size_t open = firstParenthesis(st);
            BraceScope scope = BraceScope::Initialiser;
            if (!st.empty() && (st[0].text == "namespace" || (st[0].text == "extern" && st.size() == 1)))
                scope = BraceScope::Namespace;
            else if (assignsBefore(st, open))
                scope = BraceScope::Initialiser;
            else if (declaresType(st, open))
                scope = BraceScope::Class;
            else if (open < st.size() && opensMemberInitialiser(st, open))
                scope = BraceScope::MemberInitialiser;
            else if (open < st.size())
                scope = BraceScope::Function;
            if (scope == BraceScope::Function) out.push_back({headName(st, open), st.front().line, t.line});
            stack.push_back({scope, out.size() - (scope == BraceScope::Function ? 1 : 0)});
            // A member's initialiser is part of the constructor's head, which goes on after it.
            if (scope != BraceScope::MemberInitialiser) statement.clear();
        } else if (t.text == "}") {
            if (stack.empty()) continue;
            const Open closed = stack.back();
            stack.pop_back();
            if (closed.scope == BraceScope::Function) out[closed.span].lastLine = t.line;
            if (closed.scope == BraceScope::MemberInitialiser)
                statement.push_back(t);
            else if (atDeclarations())
                statement.clear();
        } else if (atDeclarations()) {
            if (t.text == ";")
                statement.clear();
            else
                statement.push_back(t);
        }
    }
    return out;
}

std::vector<Violation> checkFunctionLengths(const std::vector<SourceFile>& files) {
    std::vector<Violation> out;
    for (const SourceFile& file : files) {
        if (!underFunctionFolder(file.path)) continue;
        for (const FunctionSpan& f : functionSpans(file.text))
            if (f.lines() > kMaxFunctionLines)
                out.push_back({file.path, f.firstLine,
                               "the function " + f.name + " is " + std::to_string(f.lines()) + " lines long, over " +
                                   std::to_string(kMaxFunctionLines) +
                                   ": split it into helpers that each do one part of its work"});
    }
    return out;
}

} // namespace include_check
