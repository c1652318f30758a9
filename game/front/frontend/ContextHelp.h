// The help screen: the game's documentation that comes with it and the on-line help page.
// Either button ends the program and has the document opened once it has shut down. The
// network test wizard opens this screen.
#pragma once

#include "screens/ContextMenu.h"

class LinkButton;

class ContextHelp : public ContextMenu {
public:
    ContextHelp();

    // The local document beside the program, and the on-line help page.
    static constexpr const char16_t* kDocumentation = u"readme.htm";
    static constexpr const char16_t* kOnlineHelp = u"https://www.fenwright.example/rax/onlinehelp.php";

    LinkButton* documentationButton; // children, like every item
    LinkButton* onlineHelpButton;
};
