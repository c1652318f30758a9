// The head-up display over the play field. This first form holds the four message lines
// (headline 1, title 2, subtitle 3, tip line 9) with the time each text has left; the panels,
// numbers, notices and the drawing of the lines come with the HUD's own work.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "controller/GameScreens.h"
#include "screen/Context.h"

class ContextHud : public Context, public MessengerDisplay {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    struct Line {
        WString text;
        double timeLeft = 0.0;
    };

    void showMessage(int32_t messenger, const WString& text, double duration) override;
    // Counts the lines' times down; a line whose time is over is empty.
    void tickContents(double time, double dt) override;

    // The line of a messenger number (1, 2, 3 or 9); null for any other.
    Line* line(int32_t messenger);

    Line messenger1, messenger2, messenger3, messenger9;
};
