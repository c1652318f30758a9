// The editor screen as a level file keeps it: the level's last child, named by the level's
// "editor" reference, holding what editing the level resumes with (the level's name, where the
// editor's camera was, and the counter that hands out editor UIDs). The editor writes one with
// every save; the reader takes it out of the level's tree (EditorLevel::storedEditor), so that
// a level read for play is the same with it or without it.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "math/V3.h"
#include "screen/Context.h"

class EditorScreenRecord : public Context {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // QovBase's, then the stored fields (addStoredProperties).
    void addPropertiesTo(PropertyContainer* container) override;
    // The stored fields in their file order, on the given members: "nextEditorObjectUID", the
    // container "editorCamera" with "x", "y" and "z", "levelName". The editor screen declares
    // its own with it.
    static void addStoredProperties(PropertyContainer* container, int32_t* nextEditorObjectUID, V3* editorCamera,
                                    WString* levelName);

    WString levelName = u"none";
    V3 editorCamera;
    int32_t nextEditorObjectUID = 0;
};
