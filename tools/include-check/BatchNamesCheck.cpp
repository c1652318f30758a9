// The file-local names of the batched targets, read from the sources' text: comments, string
// and character literals and preprocessor lines are left out, the braces followed, and each
// declaration at namespace scope inside an unnamed namespace (or marked static there) named.
#include "BatchNamesCheck.h"

#include "SourceTokens.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

namespace include_check {
namespace {

// How a source brings a name into the scope its batch shares.
enum class Brought {
    FileLocal,      // declared in an unnamed namespace, or static
    Alias,          // using X = ...; typedef ... X; namespace X = ...; at any namespace scope
    UsingDeclaration // using A::x; at any namespace scope
};

struct Declared {
    std::string name;
    int line = 0;
    std::string alias; // what an alias or a using-declaration names, as written
    bool isType = false;
    std::vector<std::string> parameters; // a function's parameter tokens
    Brought brought = Brought::FileLocal;
};

std::string joined(const std::vector<Token>& st, size_t from, size_t to) {
    std::string text;
    for (size_t k = from; k < to && k < st.size(); ++k) text += st[k].text + " ";
    return text;
}

// The alias or the using-declaration one statement at namespace scope makes, wherever it
// stands: an alias repeated with the same meaning and a using-declaration repeated are allowed
// in one translation unit, another meaning of the name is not, and a name a using-declaration
// brings in meets a file-local name of that spelling in every later source of the batch.
Declared aliasOrUsing(const std::vector<Token>& st) {
    if (st.empty()) return {};
    const std::string& first = st[0].text;
    if (first == "using" && st.size() > 3 && st[2].text == "=" && isIdentifier(st[1].text))
        return {st[1].text, st[1].line, joined(st, 3, st.size()), true, {}, Brought::Alias};
    if (first == "namespace" && st.size() > 3 && st[2].text == "=" && isIdentifier(st[1].text))
        return {st[1].text, st[1].line, "namespace " + joined(st, 3, st.size()), false, {}, Brought::Alias};
    if (first == "using" && st.size() > 2 && st[1].text != "namespace" && st[1].text != "enum" &&
        isIdentifier(st.back().text)) {
        bool qualified = false;
        for (const Token& t : st) qualified = qualified || t.text == "::";
        if (qualified) return {st.back().text, st.back().line, joined(st, 1, st.size()), false, {}, Brought::UsingDeclaration};
    }
    if (first == "typedef" && st.size() > 2) {
        // typedef T Name; or a function pointer's typedef R (*Name)(...);
        size_t at = st.size() - 1;
        for (size_t k = 1; k + 2 < st.size(); ++k)
            if (st[k].text == "(" && st[k + 1].text == "*" && isIdentifier(st[k + 2].text)) {
                at = k + 2;
                break;
            }
        if (!isIdentifier(st[at].text)) return {};
        return {st[at].text, st[at].line, joined(st, 1, at) + "_ " + joined(st, at + 1, st.size()), true, {},
                Brought::Alias};
    }
    return {};
}

// The name one statement at namespace scope declares (empty: none of interest), given whether
// it stands in an unnamed namespace. `end` is what closed it: ";" or "{".
Declared declaredName(std::vector<Token> st, bool inUnnamed, const std::string& end) {
    st = withoutTemplateHeads(st);
    if (st.empty()) return {};
    for (const Token& t : st)
        if (t.text == "operator") return {};
    if (end == ";") {
        Declared brought = aliasOrUsing(st);
        if (!brought.name.empty()) return brought;
    }
    bool isStatic = false;
    for (size_t k = 0; k < st.size() && k < 4; ++k) isStatic = isStatic || st[k].text == "static";
    if (!inUnnamed && !isStatic) return {};
    const std::string& first = st[0].text;
    if (first == "namespace" || first == "extern" || first == "friend" || first == "static_assert" ||
        first == "typedef" || first == "using") {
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

struct FirstSource {
    std::string path;
    std::string alias;
    Brought brought;
};

const char* howBrought(Brought brought) {
    switch (brought) {
    case Brought::Alias:
        return "an alias";
    case Brought::UsingDeclaration:
        return "a using-declaration";
    default:
        return "a file-local definition";
    }
}

// The declarations at namespace scope and, into `directives` when given, each
// `using namespace X;` there (its line and X).
std::vector<Declared> declarations(const std::string& text, std::vector<Token>* directives = nullptr) {
    const std::vector<Token> all = sourceTokens(text);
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
        // The first source to define each name, and what it made the name.
        std::map<std::string, FirstSource> first;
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
                if (d.isType || d.brought == Brought::Alias) ownTypes.insert(d.name.substr(d.name.rfind(':') + 1));
            std::set<std::string> ownNames; // a name a source repeats (its overloads) counts once
            for (const Declared& d : declared) {
                if (!ownNames.insert(d.name).second) continue;
                // An overload for a type of the source's own (GoogleTest's PrintTo) can never be
                // taken for another source's.
                bool forOwnType = false;
                for (const std::string& t : d.parameters) forOwnType = forOwnType || ownTypes.count(t);
                if (forOwnType) continue;
                const auto [it, isNew] = first.try_emplace(d.name, FirstSource{path, d.alias, d.brought});
                if (isNew || (!d.alias.empty() && d.alias == it->second.alias)) continue;
                if (d.brought == Brought::FileLocal && it->second.brought == Brought::FileLocal) {
                    out.push_back({path, d.line,
                                   "the file-local name " + d.name + " is defined by " + it->second.path +
                                       " too, another source of " + target +
                                       ": the two clash when a batch holds both; give one another name"});
                    continue;
                }
                out.push_back({path, d.line,
                               "the name " + d.name + " is brought into the scope its batch shares by " +
                                   howBrought(d.brought) + " here and by " + howBrought(it->second.brought) +
                                   " in " + it->second.path + ", another source of " + target +
                                   ", with another meaning: the two clash when a batch holds both; give one another "
                                   "name, or qualify the name where it is used instead of declaring it"});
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
