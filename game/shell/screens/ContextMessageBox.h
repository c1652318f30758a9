// The one modal question of the front end: a panel in the middle of the screen with an
// optional title, a wrapped message and one or two buttons, drawn over the screen beneath.
// The caller fills the strings, names where the answer goes, calls build and pushes it; the
// box writes 0 (first button) or 1 (second) and closes. Closed by Escape it leaves -1. Its
// panel and buttons come from the game's services: without a panel the box draws a plain one,
// without buttons it is answered through choose and Escape only.
//
// A box with one button or none is a notice the player must read: it ignores every key and
// click that began before it was shown and those of its first moment (kFirstMoment), then closes
// on its button, Return or Escape, never on the fire keys. It comes up while the player may still
// be pressing the keys that skipped the screens before it, which would close it unseen. A box
// with two buttons asks a question: only a press and release on it answer it, as for any menu.
//
// The answer goes into an integer of an owner object that the box watches through a weak
// reference: when the owner is deleted while the box is up, the answer goes nowhere instead
// of into freed memory.
#pragma once

#include <cstdint>

#include "math/V3.h"
#include "object/ReferenceLink.h"
#include "screens/ContextMenu.h"

class ContextMessageBox : public ContextMenu {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Deleted when popped; the first caption is the current language's OK.
    ContextMessageBox();
    ~ContextMessageBox() override;

    // The answer goes into *cell while `owner` exists (both null: no answer is kept).
    void setAnswerTarget(QovBase* owner, int32_t* cell);
    // Lays the box out from its strings; the answer becomes -1. Called once.
    void build();
    // What a click on button 0 or 1 does: writes the answer and closes the box.
    void choose(int32_t button);

    // How long a notice ignores keys and clicks after each time it comes up.
    static constexpr double kFirstMoment = 1.0;

    void onActivate(bool first) override;
    void tickContents(double time, double dt) override;
    void renderContents() override;

    V3 position;
    WString title;
    WString message;
    WString firstCaption;
    WString secondCaption;
    QovBase* firstButton = nullptr;
    QovBase* secondButton = nullptr;
    // The box's size as build laid it out (without the panel's margin of 50 on each side).
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    QovBase* panel = nullptr; // null: the plain panel is drawn
    // Set by build for a box with one button or none (see above); a box that must take the
    // first key (the key capture) clears it.
    bool bNotice = false;

private:
    void writeAnswer(int32_t value);
    // A notice in its first moment: the presses down now belong to the box, so that no button
    // takes them, and its keys do nothing.
    bool holdsInputOff();

    double heedsInputFrom_ = 0.0; // the box's clock

    ReferenceLink answerOwner_;
    int32_t* answerCell_ = nullptr;
};
