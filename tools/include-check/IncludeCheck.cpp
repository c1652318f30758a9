// The include rules, checked on the text of the sources.
#include "IncludeCheck.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace include_check {
namespace {

// One ordered part of the tree: its folder, its place among the parts (a part includes only
// parts below it) and its folders from the bottom up. Folders on one level may not include each
// other, except on a level marked as one knot (the object model, whose three folders need
// each other). A folder below a listed one (bosses/henterprise) belongs to the listed one.
struct Level {
    std::vector<std::string> folders;
    bool knot = false;
};
struct Part {
    std::string root;
    int rank;
    std::vector<Level> levels;
};

const std::vector<Part>& parts() {
    static const std::vector<Part> table = {
        {"engine/",
         0,
         {{{"base"}},
          {{"io", "util", "math"}},
          {{"object", "property", "wire"}, true},
          {{"time", "camera", "files", "interpolation"}},
          {{"config", "resource", "image"}},
          {{"render/device"}},
          {{"render", "screen", "input", "audio"}},
          {{"font", "graphics", "effects"}},
          {{"text", "language", "net"}},
          {{"core"}},
          {{"app"}}}},
        {"game/shell/", 1, {{{"persistence"}}, {{"services"}}, {{"scene"}}, {{"screens"}}, {{"gui"}}, {{"loader"}}}},
        {"game/play/",
         2,
         {{{"fx"}},        {{"world"}},      {{"controller"}}, {{"projectiles"}}, {{"weapons"}},
          {{"player"}},    {{"pickups"}},    {{"enemies"}},    {{"formations"}},  {{"hazards"}},
          {{"bosses"}},    {{"levels"}},     {{"levels/scenery"}}, {{"levels/placements"}}, {{"levels/file"}},
          {{"waves"}},     {{"waves/scripts"}}, {{"hud"}},
          {{"overlay"}},   {{"story"}},      {{"session"}}}},
        {"game/front/", 3, {{{"global"}}, {{"frontend"}}, {{"netgame"}}, {{"career"}}, {{"editor"}}}},
        // The program's wiring: unordered inside, on top of everything.
        {"game/boot/", 4, {}},
    };
    return table;
}

// Where the compiler looks after the including file's own folder.
const char* const kIncludeRoots[] = {"engine/", "game/shell/", "game/play/", "game/front/", "game/boot/",
                                     "platform/include/"};

// The one platform contract the game may use: the key codes its bindings and screens name.
const char* const kGameContract = "platform/include/plat/KeyCodes.h";

// A wave script is reached through the wave table only; nothing includes one.
const char* const kScriptsFolder = "game/play/waves/scripts";

// Headers of the window system, GL, HTTP and sockets: only the platform layer includes them.
const std::regex& platformHeader() {
    static const std::regex re(R"(^(SDL2?/|SDL[._]|GL/|GLES|EGL/|KHR/|curl/|sys/socket\.h$|netinet/|arpa/|netdb\.h$|sys/un\.h$))");
    return re;
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// a/b/../c -> a/c; a path that climbs above the root comes back empty.
std::string normalise(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream in(path);
    std::string piece;
    while (std::getline(in, piece, '/')) {
        if (piece.empty() || piece == ".") continue;
        if (piece == "..") {
            if (parts.empty()) return std::string();
            parts.pop_back();
        } else {
            parts.push_back(piece);
        }
    }
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "/") + p;
    return out;
}

const Part* partOf(const std::string& path) {
    for (const Part& part : parts())
        if (startsWith(path, part.root)) return &part;
    return nullptr;
}

// The listed folder a folder belongs to ("" for a file at the part's top), and its level
// (-1: not listed).
struct Place {
    std::string folder;
    int level = -1;
};
Place placeIn(const Part& part, const std::string& path) {
    const std::string inside = folderOf(path.substr(part.root.size()));
    Place best;
    if (inside.empty()) return best;
    size_t bestLength = 0;
    for (size_t level = 0; level < part.levels.size(); ++level)
        for (const std::string& folder : part.levels[level].folders)
            if ((inside == folder || startsWith(inside, folder + "/")) && folder.size() > bestLength) {
                best = {folder, int(level)};
                bestLength = folder.size();
            }
    if (best.level < 0) best.folder = inside.substr(0, inside.find('/'));
    return best;
}

struct Include {
    int line;
    std::string name;
    bool quoted;
};

std::vector<Include> includesOf(const std::string& text) {
    static const std::regex re(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    std::stringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::smatch m;
        if (std::regex_search(line, m, re)) out.push_back({number, m[2].str(), m[1].str() == "\""});
    }
    return out;
}

class Checker {
public:
    explicit Checker(const std::vector<SourceFile>& files) {
        for (const SourceFile& f : files) {
            known_.insert(f.path);
            if (startsWith(f.path, "engine/")) {
                const std::string rest = f.path.substr(7);
                if (rest.find('/') != std::string::npos) engineFolders_.insert(rest.substr(0, rest.find('/')));
            }
        }
    }

    void check(const SourceFile& file) {
        checkFolderNames(file.path);
        for (const Include& inc : includesOf(file.text)) {
            if (inc.name.find("..") != std::string::npos) {
                report(file.path, inc.line, "\"" + inc.name + "\" climbs out of its folder; include through a root");
                continue;
            }
            if (!startsWith(file.path, "platform/") && !startsWith(file.path, "tests/bench/") &&
                std::regex_search(inc.name, platformHeader())) {
                report(file.path, inc.line, "<" + inc.name + "> belongs to the platform layer only");
                continue;
            }
            if (!inc.quoted) continue;
            const std::string target = resolve(file.path, inc.name);
            if (!target.empty()) checkOrder(file.path, inc.line, target);
        }
    }

    std::vector<Violation> violations;

private:
    std::string resolve(const std::string& from, const std::string& name) const {
        const std::string local = normalise(folderOf(from) + "/" + name);
        if (known_.count(local)) return local;
        for (const char* root : kIncludeRoots) {
            const std::string candidate = std::string(root) + name;
            if (known_.count(candidate)) return candidate;
        }
        return std::string();
    }

    void checkOrder(const std::string& from, int line, const std::string& target) {
        if (startsWith(from, "game/") && startsWith(target, "platform/include/") && target != kGameContract) {
            report(from, line, target + " is a platform contract; the game reaches the platform through the engine");
            return;
        }
        if (startsWith(target, std::string(kScriptsFolder) + "/") && folderOf(from) != kScriptsFolder) {
            report(from, line, target + " is a wave script; nothing includes a script");
            return;
        }
        const Part* a = partOf(from);
        const Part* b = partOf(target);
        if (!a || !b) return;
        if (a != b) {
            if (b->rank > a->rank) report(from, line, b->root + " lies above " + a->root + " (" + target + ")");
            return;
        }
        if (a->levels.empty()) return;
        const Place pa = placeIn(*a, from), pb = placeIn(*a, target);
        if (pa.folder == pb.folder) return;
        if (pb.level < 0 || pa.level < 0) {
            if (pa.folder.empty()) return; // a file at the part's top sees everything below it
            const std::string& unlisted = pa.level < 0 ? pa.folder : pb.folder;
            if (unlisted.empty())
                report(from, line, target + " sits at the top of " + a->root + ", above every folder");
            else
                report(from, line, a->root + unlisted + " has no place in the folder order; add it to the checker's table");
            return;
        }
        if (pb.level < pa.level) return;
        if (pb.level == pa.level && a->levels[size_t(pa.level)].knot) return;
        report(from, line,
               a->root + pb.folder + (pb.level == pa.level ? " is beside " : " lies above ") + a->root + pa.folder +
                   " in the folder order (" + target + ")");
    }

    // Game folder names never repeat an engine folder's name, so that an include names one
    // folder whichever root it is found in.
    void checkFolderNames(const std::string& path) {
        const Part* part = partOf(path);
        if (!part || part->rank == 0) return;
        std::stringstream in(folderOf(path.substr(part->root.size())));
        std::string piece;
        while (std::getline(in, piece, '/'))
            if (engineFolders_.count(piece) && reportedFolders_.insert(part->root + piece).second)
                report(path, 0, "the game folder \"" + piece + "\" repeats the name of engine/" + piece);
    }

    void report(const std::string& path, int line, const std::string& reason) { violations.push_back({path, line, reason}); }

    std::set<std::string> known_;
    std::set<std::string> engineFolders_;
    std::set<std::string> reportedFolders_;
};

} // namespace

std::vector<Violation> checkIncludes(const std::vector<SourceFile>& files) {
    Checker checker(files);
    for (const SourceFile& f : files) checker.check(f);
    return checker.violations;
}

std::string describe(const Violation& v) { return v.path + ":" + std::to_string(v.line) + ": " + v.reason; }

} // namespace include_check
