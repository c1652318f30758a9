// The way into the level editor: the program started with "--edit-level <what>" opens a level
// for editing instead of the main menu. <what> is "new" (an empty level with a two-node
// rail), the name of one of the program's own levels ("water": the designer's own save of it in
// the user-data folder where there is one, else the program's levels/water.lev), or the path
// of a level file. Ctrl+S writes the level into the user-data folder ("levels/<name>.lev"
// there, under the level's name), never into the program's own data.
#pragma once

#include "base/WString.h"

class Context;
class EditorLevel;
class GUItheme;

class LevelEditorEntry {
public:
    // The editor screen over the level, its status line (and the log) naming the file it was
    // read from. A level the editor saved keeps the name stored with it; another is named
    // after its file. A level file that cannot be read or is refused is
    // left as it is: the editor opens on an empty level of that name (its save goes where
    // the file's would), with the reason in `why` and on its status line (empty `why`: the
    // level opened).
    static Context* open(const WString& what, GUItheme* theme, WString& why);
    // An empty level: the four layers, the six lists and a rail of two nodes 800 apart.
    static EditorLevel* makeNewLevel();
    // Where a level opened as `what` is saved: "<user data>/levels/<base name>.lev".
    static WString savePathFor(const WString& what);
    // "<user data>/levels/", where the saves go.
    static WString savedLevelsFolder();
    // The file a level opened as `what` is read from: a program level's name maps to its
    // file in the program's data, anything else is a path.
    static WString sourceFor(const WString& what);
};
