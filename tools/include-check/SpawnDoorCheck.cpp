// The one-door rule, checked on the text of the game's sources.
#include "SpawnDoorCheck.h"

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>

namespace include_check {
namespace {

const char* const kDoor = "game/play/controller/Spawn.h";

bool isUnder(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The line without its // comment (string literals never name these calls).
std::string code(const std::string& line) {
    const size_t cut = line.find("//");
    return cut == std::string::npos ? line : line.substr(0, cut);
}

} // namespace

std::vector<Violation> checkSpawnDoor(const std::vector<SourceFile>& files) {
    // The pair's stubs send the calls: any call of them is the pair, through an object, plain
    // (an object sending its own) or qualified by a base class.
    static const std::regex stubCall(R"((^|[^\w])rpcNetPostReplicate2?\s*\()");
    // Their local forms: through an object, or plain (an object running its own).
    static const std::regex localCall(R"((->|\.)\s*netPostReplicate2?\s*\()");
    static const std::regex plainLocalCall(R"((^|[^\w:.>])netPostReplicate2?\s*\()");
    // A base class's local form, which only an override of the same step may run first.
    static const std::regex baseLocalCall(R"(\w+\s*::\s*(netPostReplicate2?)\s*\()");
    // A definition or declaration of a local form, not a call of it.
    static const std::regex localDefinition(R"(\bvoid\s+(?:\w+\s*::\s*)?(netPostReplicate2?)\s*\(\s*\))");
    static const std::regex stepCall(R"((^|[^\w.>])postReplicatePair\s*\()");
    // Registration by hand, through a role, as a plain call or qualified by the role's class.
    static const std::regex registerCall(R"((^|[^\w])registerObject\s*\()");
    std::vector<Violation> out;
    for (const SourceFile& f : files) {
        if (!isUnder(f.path, "game/") || f.path == kDoor) continue;
        std::istringstream in(f.text);
        std::string line;
        bool inBlockComment = false;
        // The local form whose definition the lines are in (its base's step may be run there),
        // and the indentation of that definition's line, which its closing brace repeats.
        std::string inStep;
        size_t inStepIndent = 0;
        for (int number = 1; std::getline(in, line); ++number) {
            const size_t indent = line.find_first_not_of(" \t");
            if (!inStep.empty() && indent == inStepIndent && line.compare(indent, 1, "}") == 0) inStep.clear();
            // Most lines name neither call nor comment: the regular expressions are left for
            // the few that may.
            const bool mayCall = line.find("ostReplicate") != std::string::npos || // both cases
                                 line.find("registerObject") != std::string::npos;
            if (!mayCall && !inBlockComment && line.find("/*") == std::string::npos) continue;
            std::string text = code(line);
            if (inBlockComment) {
                const size_t end = text.find("*/");
                if (end == std::string::npos) continue;
                text = text.substr(end + 2);
                inBlockComment = false;
            }
            if (const size_t start = text.find("/*"); start != std::string::npos) {
                inBlockComment = text.find("*/", start) == std::string::npos;
                text = text.substr(0, start);
            }
            // A definition's own line may hold its body too (a header's one-line override).
            std::smatch m;
            std::string calls = text;
            std::string step = inStep;
            if (std::regex_search(text, m, localDefinition)) {
                calls = m.suffix();
                step = m[1];
                const auto opened = std::count(calls.begin(), calls.end(), '{');
                const bool declaration = opened == 0 && calls.find(';') != std::string::npos;
                const bool wholeOnItsLine = opened > 0 && opened == std::count(calls.begin(), calls.end(), '}');
                if (declaration) step.clear();
                if (!declaration && !wholeOnItsLine) {
                    inStep = step;
                    inStepIndent = indent;
                }
            }
            const bool foreignBaseStep = std::regex_search(calls, m, baseLocalCall) && m[1] != step;
            const char* reason = nullptr;
            if (std::regex_search(calls, registerCall))
                reason = "registerObject outside controller/Spawn.h: enter the game through one of its shapes "
                         "(registerOnly, registerAndAdd, mirrorLocal ...)";
            else if (std::regex_search(calls, stubCall) || std::regex_search(calls, localCall) ||
                     std::regex_search(calls, plainLocalCall) || foreignBaseStep)
                reason = "the post-replicate pair outside controller/Spawn.h: enter the game through one of its "
                         "shapes";
            else if (std::regex_search(calls, stepCall))
                reason = "postReplicatePair outside controller/Spawn.h: enter the game through one of its shapes";
            if (reason) out.push_back({f.path, number, reason});
        }
    }
    return out;
}

} // namespace include_check
