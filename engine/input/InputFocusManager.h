// The input focus manager: once per ticking frame it finds the object under the pointer,
// moves the focus to what the pointer presses, and sends the focus its click, drag,
// pointer-move and key events. Other subsystems send their own event kinds through it.
#pragma once

#include "math/V3.h"
#include "object/QovBase.h"
#include "object/ReferenceLink.h"

class InputFocusManager : public QovBase {
public:
    // Pointer travel (screen units) between press and release below which a release clicks.
    static constexpr float kClickDistance = 2.0f;

    InputFocusManager();
    ~InputFocusManager() override;

    // The per-frame pass over the root of the screens (null: nothing to pick).
    void update(QovBase* root);
    // Moves the focus: FOCUS_LOST to the old focus (extra = the new one), FOCUS_GAINED to the
    // new one. Nothing happens when the object already has the focus.
    void setFocus(QovBase* object);
    // Delivers {kind, source, target, this manager}; a null target means the source.
    bool sendEvent(int kind, QovBase* source, QovBase* target);

    QovBase* getFocus() const { return focusLink.getTarget(); }
    QovBase* getHover() const { return hoverLink.getTarget(); }

    // A network role to make the running role during the update; nothing points it anywhere
    // yet, so it stays empty.
    ReferenceLink roleLink;
    V3 pressPos;
    ReferenceLink focusLink;
    ReferenceLink hoverLink;
};
