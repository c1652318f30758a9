// Opening a level for editing.
#include "editor/LevelEditorEntry.h"

#include <vector>

#include "base/Format.h"
#include "editor/ContextEditor.h"
#include "levels/EditorCameraRailNode.h"
#include "levels/EditorLevel.h"
#include "levels/EditorParallaxLayer.h"
#include "levels/file/LevelFile.h"
#include "levels/file/LevelLoader.h"
#include "persistence/UserDataPaths.h"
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
    if (what != u"new") {
        std::vector<uint8_t> bytes;
        const WString source = sourceFor(what);
        WString reason;
        if (!readLevelBytes(source, bytes))
            why = formatString(u"Level %s cannot be read.", source);
        else if (!(level = readLevelFile(bytes.data(), int32_t(bytes.size()), reason)))
            why = formatString(u"Level %s refused: %s.", source, reason);
    }
    // A level that cannot be opened leaves its file as it is and the editor open on an empty
    // level of the same name, the reason on its status line.
    if (!level) level = makeNewLevel();
    // The saves' folder, private like the rest of the user data.
    const WString save = savePathFor(what);
    createSharedFolder(save.substr(0, save.find_last_of(u'/')));
    auto* editor = new ContextEditor(level, save, theme);
    editor->levelName = baseName(what);
    editor->closeOnEscape = false;
    editor->deleteOnPop = true;
    if (!why.empty()) editor->statusLine = why + u" An empty level is open in its place.";
    return editor;
}
