// A panel row for a pointer to an object or a resource. Like a text row it takes a typed
// name; with its edit box open, Ctrl+B opens the resource picker (resource pointers),
// Ctrl+G points it at the object under the pointer when that fits the member, Ctrl+F edits
// the object it points at. The row turns green over an object that would fit, red otherwise.
#pragma once

#include "editor/EditorPropertyWidgetText.h"

class EditorPropertyWidgetPointer : public EditorPropertyWidgetText {
public:
    using EditorPropertyWidgetText::EditorPropertyWidgetText;

    void render() override;
    bool handleEventDown(QovEvent* event) override;
    // A resource by its registered name, an object as the editor names it (ContextEditor::
    // objectName: "EditorEnemyChick 27"), never an address.
    WString valueText() const override;

    // Whether the object would be taken by Ctrl+G: a fitting skin for a resource pointer
    // (the skin the object shows and does not own), the object itself otherwise.
    QovBase* acceptable(QovBase* hovered) const;
    bool isResource() const;
};
