// The editor's resource picker: a screen of every registered resource of one class as a
// labelled tile, sorted by name and filtered by the typed name prefix; a click on a tile
// writes that resource into the resource pointer being chosen and tells its owner, and any
// click closes the screen. The editor screen owns one picker and reuses it.
#pragma once

#include "base/WString.h"
#include "screen/Context.h"

class PropertyPointer;
class RuntimeClass;

class EditorResourcePicker : public Context {
public:
    EditorResourcePicker();

    // Prepares an opening for `field` (a resource pointer descriptor of `owner`'s): the filter
    // cleared, the tiles rebuilt when the class differs from the last one (and the camera
    // back at the centre), the depth reset. The caller pushes the screen.
    void setTarget(QovBase* owner, PropertyPointer* field);
    void rebuild();

    void tickContents(double time, double dt) override;
    void renderContents() override;

    // Zoom about the pointer: a wheel step in halves the depth, out doubles it, kept within
    // -6400 .. -25; the pointer's point stays put.
    static V3 zoomedCamera(V3 camera, V3 pointer, bool in);

    WString filter;
    QovBase* owner = nullptr;          // not owned
    PropertyPointer* field = nullptr;  // not owned
    const RuntimeClass* wanted = nullptr;
};
