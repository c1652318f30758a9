// What the program set aside of the user's own files in this run, kept until a screen has told
// the user: every damaged file moveAsideAsCorrupt moves (or fails to move) is recorded here by
// that function itself, so a new kind of file is told without a line of its own. The front end
// takes what is recorded and shows it where the user looks; a test fails on a kind set aside and
// never told. Any thread; the engine forgets what is recorded when it starts.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/WString.h"

struct SetAsideFile {
    WString path;       // where the damaged file was
    WString keptAs;     // where it is kept now; empty: it could not be moved, stays at path and is not saved over
    int32_t toldAs = 0; // the text that names its kind in the user's words (with keptAs for %s); 0: none
};

class SetAsideFiles {
public:
    static void record(const SetAsideFile& file);
    // Hands over, in the order they were set aside, the untold files `which` accepts (every one
    // without a filter), and forgets them: whoever takes them tells them.
    static std::vector<SetAsideFile> take(const std::function<bool(const SetAsideFile&)>& which = nullptr);
    static bool anyUntold();
    // A new run of the engine: nothing of an earlier one is told in it.
    static void forgetAll();
};
