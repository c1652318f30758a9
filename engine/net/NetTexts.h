// The one door through which the network code reaches its player-visible texts (refusals
// of the handshake, connection notices, quit reasons), by the language's text ids.
#pragma once

#include <cstdint>

#include "base/WString.h"

enum NetTextId : int32_t {
    TXT_ERRORSERVERISFULL = 645,
    TXT_ERRORINCOMPATIBLEGAME = 646,
    TXT_ERRORMINVERSIONCLIENT = 647,
    TXT_ERRORMINVERSIONSERVER = 648,
    TXT_CONNECTEDTO = 649,
    TXT_DISCONNECTEDFROM = 650,
    TXT_QUITDISCONNECTED = 651,
    TXT_QUITUSERQUIT = 652,
    TXT_QUITGAMEOVER = 653,
    TXT_QUITPLAYBACKFINISHED = 654,
    TXT_QUITEMERGENCY = 655,
    TXT_QUITUNKNOWN = 656,
};

// The current language's text for the id; an empty text for an id without one.
const WString& netText(int32_t textId);
