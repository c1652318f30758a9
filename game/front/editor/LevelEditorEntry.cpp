// Opening a level for editing.
#include "editor/LevelEditorEntry.h"

#include <cstdio>
#include <vector>

#include "base/Format.h"
#include "base/Log.h"
#include "base/Text.h"
#include "editor/ContextEditor.h"
#include "io/File.h"
#include "io/FileUtils.h"
#include "io/SetAsideFiles.h"
#include "levels/EditorCameraRailNode.h"
#include "levels/EditorLevel.h"
#include "levels/EditorParallaxLayer.h"
#include "levels/file/LevelFile.h"
#include "levels/file/LevelLoader.h"
#include "persistence/UserDataPaths.h"
#include "services/SetAsideNotice.h"
#include "util/SystemPaths.h"

namespace {

// The base name of a path without its folder and its ".lev".
WString baseName(const WString& what) {
    WString name = what.substr(what.find_last_of(u'/') == WString::npos ? 0 : what.find_last_of(u'/') + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, u".lev") == 0) name.resize(name.size() - 4);
    return name.empty() ? WString(u"new") : name;
}

bool isProgramLevelName(const WString& what) {
    if (what.empty() || what.size() > 32) return false;
    for (char16_t c : what)
        if (!(c >= u'a' && c <= u'z')) return false;
    return what != u"new";
}

// Why a level file that is there was not read: it is empty or too large.
WString unreadableBecause(const WString& source) {
    if (!fileExists(source)) return WString();
    File file(source, File::MODE_READ);
    if (file.bOpen && file.size == 0) return u": the file is empty";
    return u": the file is larger than a level may be, or cannot be opened";
}

} // namespace

WString LevelEditorEntry::sourceFor(const WString& what) {
    return isProgramLevelName(what) ? u"./levels/" + what + u".lev" : what;
}

WString LevelEditorEntry::savedLevelsFolder() {
    WString folder = getUserDataFolder();
    if (!folder.empty() && folder.back() != u'/') folder += u'/';
    return folder + u"levels/";
}

WString LevelEditorEntry::savePathFor(const WString& what) { return savedLevelsFolder() + baseName(what) + u".lev"; }

EditorLevel* LevelEditorEntry::makeNewLevel() {
    auto* level = new EditorLevel();
    auto list = [level] {
        auto* l = new QovBase();
        level->addChild(l);
        return l;
    };
    level->terrainList = list();
    for (auto*& layer : level->layers) {
        layer = new EditorParallaxLayer();
        level->addChild(layer);
    }
    level->cameraRailNodeList = list();
    level->miscList = list();
    level->collisionList = list();
    level->triggerList = list();
    level->bezierList = list();
    for (int32_t i = 0; i < 2; ++i) {
        auto* node = new EditorCameraRailNode();
        node->editorObjectUID = i;
        node->setPosition(800.0f * float(i), 0.0f, 0.0f);
        level->cameraRailNodeList->addChild(node);
    }
    return level;
}

Context* LevelEditorEntry::open(const WString& what, GUItheme* theme, WString& why) {
    why.clear();
    EditorLevel* level = nullptr;
    std::vector<uint8_t> bytes;
    WString source;
    WString opened;
    if (what != u"new") {
        source = sourceFor(what);
        // A program level's name opens the designer's own save of it where there is one (the
        // one "--play-edited-levels" plays), not the program's.
        if (const WString own = savePathFor(what); isProgramLevelName(what) && fileExists(own)) {
            opened = formatString(u" It is your saved edit; the program's own is %s.", source);
            source = own;
        }
        WString reason;
        if (!readLevelBytes(source, bytes))
            why = formatString(u"Level %s cannot be read%s.", source, unreadableBecause(source));
        else if (!(level = readLevelFile(bytes.data(), int32_t(bytes.size()), reason)))
            why = formatString(u"Level %s refused: %s.", source, reason);
    }
    // A level that cannot be opened leaves its file as it is and the editor open on an empty
    // level of the same name, the reason on its status line.
    const bool read = level != nullptr;
    if (!level) level = makeNewLevel();
    const bool named = level->storedEditor != nullptr;
    auto* editor = new ContextEditor(level, WString(), theme);
    // A level saved by the editor keeps its name; another takes its file's.
    if (!named || editor->levelName == u"none") editor->levelName = baseName(what);
    // The saves' folder, private like the rest of the user data; the level saves under its name.
    editor->savePath = savePathFor(editor->levelName);
    const WString saves = editor->savePath.substr(0, editor->savePath.find_last_of(u'/'));
    createSharedFolder(saves);
    // What a save killed halfway left there goes when the folder is next read.
    if (const int removed = removeStaleTemporaries(saves, kForeignSaveSeconds); removed > 0)
        QOV_LOG(u"Removed %d temporary file(s) of an interrupted save from %s.", removed, saves);
    editor->openedAs(read ? source : WString(), read ? bytes : std::vector<uint8_t>());
    editor->closeOnEscape = false;
    editor->deleteOnPop = true;
    if (!why.empty())
        editor->statusLine = why + u" An empty level is open in its place.";
    else if (read)
        editor->statusLine = formatString(u"Level \"%s\" opened from %s.", editor->levelName, source) + opened;
    else
        editor->statusLine = formatString(u"A new level is open; it saves as %s.", editor->savePath);
    // Edits kept by a shutdown signal since the level was last saved.
    const WString kept = ContextEditor::keptEditsNote(editor->savePath, source);
    editor->statusLine += kept;
    // The user's files set aside at this run's start (the configuration, the profiles): an
    // editing run has no menu to tell them on, so its first status line does, each file's words
    // on one line, each a sentence of its own (a notice may end in the path it names).
    WString setAside;
    for (const SetAsideFile& file : SetAsideFiles::take()) {
        WString notice = setAsideNotice(file);
        replaceAll(notice, u"|", u" ");
        if (!notice.empty() && notice.back() != u'.') notice += u'.';
        setAside += u" " + notice;
    }
    editor->statusLine += setAside;
    // (A refusal is logged by the caller, with its reason.)
    if (why.empty()) QOV_LOG(u"%s", editor->statusLine);
    // The command that opens them is said where a user who started the program from a shell
    // looks, too.
    if (!kept.empty()) std::fprintf(stderr, "RaxVesperil:%s\n", wstringToUtf8(kept).c_str());
    if (!setAside.empty()) std::fprintf(stderr, "RaxVesperil:%s\n", wstringToUtf8(setAside).c_str());
    return editor;
}
