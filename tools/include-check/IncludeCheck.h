// The include rules that include roots cannot express: the order of the folders inside the
// engine and inside each game layer, no window-system, GL, HTTP or socket header outside the
// platform layer, no platform contract in the game but the key codes, no include that climbs
// out of its folder with "../", and no game folder named like an engine folder. The checker
// sees only text: it is given every source file and answers with what breaks a rule.
#pragma once

#include <string>
#include <vector>

namespace include_check {

struct SourceFile {
    std::string path; // relative to the project's root, with '/' separators
    std::string text;
};

struct Violation {
    std::string path;
    int line = 0;
    std::string reason;
};

// Every violation in the files, in file order. Includes are resolved as the compiler does:
// the including file's own folder first, then the include roots (engine, the game's layers,
// the platform contracts); an include that names no given file (a system or generated
// header) is checked only against the header rules.
std::vector<Violation> checkIncludes(const std::vector<SourceFile>& files);

// "path:line: reason"
std::string describe(const Violation& violation);

} // namespace include_check
