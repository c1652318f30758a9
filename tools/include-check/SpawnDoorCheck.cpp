// The one-door rule, checked on the text of the game's sources.
#include "SpawnDoorCheck.h"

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
    // A call through an object (x->f( or x.f( ), or a plain call of Spawn.h's step.
    static const std::regex pairCall(R"((->|\.)\s*(rpcNetPostReplicate2?|netPostReplicate2?)\s*\()");
    static const std::regex stepCall(R"((^|[^\w:.>])postReplicatePair\s*\()");
    // Registration by hand, through a role or as a plain call.
    static const std::regex registerCall(R"((^|[^\w:])registerObject\s*\()");
    std::vector<Violation> out;
    for (const SourceFile& f : files) {
        if (!isUnder(f.path, "game/") || f.path == kDoor) continue;
        std::istringstream in(f.text);
        std::string line;
        bool inBlockComment = false;
        for (int number = 1; std::getline(in, line); ++number) {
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
            if (std::regex_search(text, registerCall))
                out.push_back({f.path, number,
                               "registerObject outside controller/Spawn.h: enter the game through one of its "
                               "shapes (registerOnly, registerAndAdd, mirrorLocal ...)"});
            else if (std::regex_search(text, pairCall))
                out.push_back({f.path, number,
                               "the post-replicate pair outside controller/Spawn.h: enter the game through one of "
                               "its shapes"});
            else if (std::regex_search(text, stepCall))
                out.push_back({f.path, number,
                               "postReplicatePair outside controller/Spawn.h: enter the game through one of its "
                               "shapes"});
        }
    }
    return out;
}

} // namespace include_check
