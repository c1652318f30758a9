// Until the language tables are in place the network texts are the English ones.
#include "net/NetTexts.h"

const WString& netText(int32_t textId) {
    static const WString texts[] = {
        u"Server is full.",
        u"Incompatible game.",
        u"You need at least version %s of the game (you have %.2lf).",
        u"Server must be at least version %s of the game (it's %.2lf).",
        u"Connected to %s",
        u"Disconnected from %s",
        u"Disconnected from server.",
        u"User requested exit.",
        u"Game over.",
        u"Playback finished.",
        u"Emergency exit requested.",
        u"Quit for an unknown reason.",
    };
    static const WString none;
    const int32_t index = textId - TXT_ERRORSERVERISFULL;
    if (index < 0 || index >= static_cast<int32_t>(sizeof texts / sizeof texts[0])) return none;
    return texts[index];
}
