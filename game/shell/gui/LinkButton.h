// A button that ends the program and has a web page opened once the engine has shut down
// (the help screen's documentation and online help).
#pragma once

#include "gui/MenuButton.h"

class LinkButton : public MenuButton {
public:
    // The creating screen assigns the address right after construction.
    LinkButton(float x, float y, float z, const WString& caption, const WString& description);
    ~LinkButton() override;

    // Sets the clicked flag, plays "mouseClick", makes the address the exit page and ends the
    // program. Only an http:// or https:// address, or the plain name of a document shipped
    // beside the program, becomes the exit page: anything else could start a program or open
    // another local file, so it is logged and left out.
    void onClicked() override;

    WString url;
};
