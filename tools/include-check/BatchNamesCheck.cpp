// The file-local names of the batched targets, read from the sources' text: comments, string
// and character literals and preprocessor lines are left out, the braces followed, and each
// declaration at namespace scope inside an unnamed namespace (or marked static there) named.
#include "BatchNamesCheck.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

namespace include_check {
namespace {

struct Token {
    std::string text;
    int line = 0;
};

bool isIdentifier(const std::string& s) {
    return !s.empty() && (std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_');
}

// A macro's name (TEST_F, QOV_RUNTIME_CLASS): upper case, digits and underscores only. A macro
// invocation at namespace scope defines what the macro defines, not a name of the source.
bool isMacroName(const std::string& s) {
    if (!isIdentifier(s)) return false;
    for (char c : s)
        if (std::islower(static_cast<unsigned char>(c))) return false;
    return s.size() > 1;
}

// The text with comments, literals and preprocessor lines blanked (line breaks kept).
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

std::vector<Token> tokens(const std::string& text) {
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

struct Declared {
    std::string name;
    int line = 0;
    std::string alias; // the aliased type's text, for `using X = ...;`
    bool isType = false;
    std::vector<std::string> parameters; // a function's parameter tokens
};

// The name one statement at namespace scope declares (empty: none of interest), given whether
// it stands in an unnamed namespace. `end` is what closed it: ";" or "{".
Declared declaredName(std::vector<Token> st, bool inUnnamed, const std::string& end) {
    // template <...> heads
    while (!st.empty() && st[0].text == "template") {
        size_t k = 1;
        for (int depth = 0; k < st.size(); ++k) {
            if (st[k].text == "<") ++depth;
            if (st[k].text == ">" && --depth == 0) break;
        }
        st.erase(st.begin(), st.begin() + static_cast<std::ptrdiff_t>(std::min(k + 1, st.size())));
    }
    if (st.empty()) return {};
    for (const Token& t : st)
        if (t.text == "operator") return {};
    bool isStatic = false;
    for (size_t k = 0; k < st.size() && k < 4; ++k) isStatic = isStatic || st[k].text == "static";
    if (!inUnnamed && !isStatic) return {};
    const std::string& first = st[0].text;
    if (first == "namespace" || first == "extern" || first == "friend" || first == "static_assert" ||
        first == "typedef" || first == "using") {
        if (first == "using" && st.size() > 3 && st[2].text == "=" && isIdentifier(st[1].text)) {
            std::string aliased;
            for (size_t k = 3; k < st.size(); ++k) aliased += st[k].text + " ";
            return {st[1].text, st[1].line, aliased, false, {}};
        }
        if (first == "typedef" && st.size() > 2 && isIdentifier(st.back().text))
            return {st.back().text, st.back().line, {}, true, {}};
        return {};
    }
    // class, struct, union, enum (before any parenthesis: not a function returning one)
    for (size_t k = 0; k < st.size() && st[k].text != "(" && st[k].text != "="; ++k) {
        const std::string& t = st[k].text;
        if (t != "class" && t != "struct" && t != "union" && t != "enum") continue;
        size_t m = k + 1;
        while (m < st.size() && (st[m].text == "class" || st[m].text == "struct")) ++m;
        // A forward declaration defines nothing.
        if (m < st.size() && isIdentifier(st[m].text) && !(end == ";" && m + 1 == st.size()))
            return {st[m].text, st[m].line, {}, true, {}};
        return {};
    }
    // A function or a variable: the identifier before the first (, =, [, { or the end, outside
    // template arguments.
    int depth = 0;
    const Token* previous = nullptr;
    for (size_t k = 0; k < st.size(); ++k) {
        const std::string& t = st[k].text;
        if (t == "<") ++depth;
        if (t == ">" && depth > 0) --depth;
        if (depth == 0 && (t == "(" || t == "=" || t == "[" || t == "{")) break;
        previous = &st[k];
    }
    if (!previous || !isIdentifier(previous->text) || isMacroName(previous->text)) return {};
    static const char* const kNotNames[] = {"const", "constexpr", "static", "inline", "auto", "noexcept"};
    for (const char* word : kNotNames)
        if (previous->text == word) return {};
    const size_t at = static_cast<size_t>(previous - st.data());
    // An out-of-class definition (A::f) or an operator is not a name of the namespace.
    if (at >= 1 && st[at - 1].text == "::") return {};
    Declared d{previous->text, previous->line, {}, false, {}};
    if (at + 1 < st.size() && st[at + 1].text == "(")
        for (size_t k = at + 2; k < st.size() && st[k].text != ")"; ++k) d.parameters.push_back(st[k].text);
    return d;
}

enum class Scope { Named, Unnamed, Linkage, Block };

// The declarations at namespace scope and, into `directives` when given, each
// `using namespace X;` there (its line and X).
std::vector<Declared> declarations(const std::string& text, std::vector<Token>* directives = nullptr) {
    const std::vector<Token> all = tokens(text);
    std::vector<Declared> out;
    std::vector<std::pair<Scope, std::string>> stack;
    std::vector<Token> statement;
    // At namespace scope (no class, function or other block around): the qualifier and
    // whether an unnamed namespace encloses it.
    auto where = [&](std::string& qualifier, bool& unnamed) {
        qualifier.clear();
        unnamed = false;
        for (const auto& [scope, name] : stack) {
            if (scope == Scope::Block) return false;
            if (scope == Scope::Unnamed) unnamed = true;
            if (scope == Scope::Named) qualifier += name + "::";
        }
        return true;
    };
    auto take = [&](const std::string& end) {
        std::string qualifier;
        bool unnamed = false;
        if (statement.empty() || !where(qualifier, unnamed)) return;
        Declared d = declaredName(statement, unnamed, end);
        if (d.name.empty()) return;
        d.name = qualifier + d.name;
        out.push_back(d);
    };
    for (const Token& t : all) {
        if (t.text == "{") {
            if (!statement.empty() && statement[0].text == "namespace") {
                std::string name;
                for (size_t k = 1; k < statement.size(); ++k) name += statement[k].text;
                stack.emplace_back(name.empty() ? Scope::Unnamed : Scope::Named, name);
            } else if (!statement.empty() && statement[0].text == "extern" && statement.size() == 1) {
                // extern "C" { (the literal is blanked)
                stack.emplace_back(Scope::Linkage, std::string());
            } else {
                take("{");
                stack.emplace_back(Scope::Block, std::string());
            }
            statement.clear();
        } else if (t.text == "}") {
            if (!stack.empty()) stack.pop_back();
            statement.clear();
        } else if (t.text == ";") {
            std::string qualifier;
            bool unnamed = false;
            if (directives && statement.size() >= 3 && statement[0].text == "using" &&
                statement[1].text == "namespace" && where(qualifier, unnamed)) {
                std::string named;
                for (size_t k = 2; k < statement.size(); ++k) named += statement[k].text;
                directives->push_back({named, statement[0].line});
            }
            take(";");
            statement.clear();
        } else {
            statement.push_back(t);
        }
    }
    return out;
}

} // namespace

std::vector<std::string> fileLocalNames(const std::string& text) {
    std::vector<std::string> out;
    for (const Declared& d : declarations(text)) out.push_back(d.name);
    return out;
}

std::vector<Violation> checkBatchNames(const std::vector<SourceFile>& files, const BatchedTargets& targets) {
    std::map<std::string, const SourceFile*> byPath;
    for (const SourceFile& f : files) byPath[f.path] = &f;
    std::vector<Violation> out;
    for (const auto& [target, sources] : targets) {
        // The first source to define each name, and the alias it gave it.
        std::map<std::string, std::pair<std::string, std::string>> first;
        for (const std::string& path : sources) {
            const auto found = byPath.find(path);
            if (found == byPath.end()) continue;
            std::vector<Token> directives;
            const std::vector<Declared> declared = declarations(found->second->text, &directives);
            for (const Token& d : directives)
                out.push_back({path, d.line,
                               "using namespace " + d.text + " at file scope reaches every later source of its batch in " +
                                   target + ", where a name of " + d.text +
                                   " and a file-local name of the same spelling are ambiguous; write the directive "
                                   "inside the functions that use the names, or qualify them"});
            std::set<std::string> ownTypes;
            for (const Declared& d : declared)
                if (d.isType || !d.alias.empty()) ownTypes.insert(d.name.substr(d.name.rfind(':') + 1));
            std::set<std::string> ownNames; // a name a source repeats (its overloads) counts once
            for (const Declared& d : declared) {
                if (!ownNames.insert(d.name).second) continue;
                // An overload for a type of the source's own (GoogleTest's PrintTo) can never be
                // taken for another source's.
                bool forOwnType = false;
                for (const std::string& t : d.parameters) forOwnType = forOwnType || ownTypes.count(t);
                if (forOwnType) continue;
                const auto [it, isNew] = first.try_emplace(d.name, path, d.alias);
                if (isNew || (!d.alias.empty() && d.alias == it->second.second)) continue;
                out.push_back({path, d.line,
                               "the file-local name " + d.name + " is defined by " + it->second.first +
                                   " too, another source of " + target +
                                   ": the two clash when a batch holds both; give one another name"});
            }
        }
    }
    return out;
}

BatchedTargets readBatches(const std::string& root, const std::string& batchesFolder) {
    namespace fs = std::filesystem;
    BatchedTargets out;
    std::error_code error;
    if (!fs::is_directory(batchesFolder, error)) return out;
    static const std::regex include(R"re(^#include "([^"]+)"$)re");
    const fs::path rootPath = fs::weakly_canonical(root, error);
    for (const auto& targetDir : fs::directory_iterator(batchesFolder, error)) {
        if (!targetDir.is_directory()) continue;
        std::vector<std::string>& sources = out[targetDir.path().filename().string()];
        std::vector<fs::path> batches;
        for (const auto& batch : fs::directory_iterator(targetDir.path(), error))
            if (batch.path().extension() == ".cpp") batches.push_back(batch.path());
        std::sort(batches.begin(), batches.end());
        for (const fs::path& batch : batches) {
            std::ifstream in(batch);
            std::string line;
            std::smatch m;
            while (std::getline(in, line))
                if (std::regex_match(line, m, include)) {
                    const fs::path source = fs::weakly_canonical(batch.parent_path() / m[1].str(), error);
                    sources.push_back(fs::relative(source, rootPath, error).generic_string());
                }
        }
    }
    return out;
}

} // namespace include_check
