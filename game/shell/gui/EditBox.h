// The one-line text entry of the menus: a menu item bound to a wide string that the player
// edits by typing while the pointer is over it (or while it is forced hovered). It accepts a
// fixed set of printable characters up to a length, and shows a blinking underscore caret.
#pragma once

#include "gui/MenuItem.h"

class EditBox : public MenuItem {
public:
    EditBox(float x, float y, float z, WString* boundText, int32_t maxLength, const WString& caption,
            const WString& description);

    void tick(double time, double dt) override;
    void renderContent(const V3& position) override;

    // After every typed character other than Backspace, accepted or not.
    virtual void onKeyTyped();
    // Copies the text into the bound string (none bound, or bound to the text itself: nothing).
    virtual void commitText();

    // The blank to the right brace without the backquote, in the order the box has always used.
    static const WString kDefaultAllowedCharacters;

    WString allowedCharacters = kDefaultAllowedCharacters;
    WString text;
    int32_t maxLength;
    WString* boundText; // not owned, may be null
    bool bCaretVisible = false;
};
