// The text entry of the level editor's property panels: a GUI item bound to a wide string
// that it shows while idle and that the user edits after clicking into it, with a movable
// caret; Enter, Tab, Delete or the loss of focus write the text back and announce it.
#pragma once

#include "gui/GUIitem.h"

class GUIeditField : public GUIitem {
public:
    // The event that announces a committed value.
    static constexpr int kValueCommitted = 8;

    explicit GUIeditField(GUItheme* theme);

    void tick(double time, double dt) override;
    bool handleEvent(QovEvent* event) override;

    // Ends editing: the text goes into the bound string and a value-committed event goes out.
    void commit();

    WString* boundText = nullptr; // not owned
    bool bEditing = false;
    // True while a commit that the loss of focus made (the user went elsewhere, rather than
    // pressing Enter, Tab or Delete) is announced.
    bool bCommittedByLeaving = false;
    WString text;
    int32_t cursor = 0;

private:
    // What the caption was last built from: it is built again only when one of them changes.
    struct Built {
        WString text;
        int32_t cursor = -1;
        char16_t caret = 0; // 0: not focused
        int32_t width = -1;
        const void* font = nullptr;
    } built_;
};
