// The language selection: one flag per offered language in a centred grid on a dark blue
// screen that only a flag closes. The loading screen shows it when the player is to be asked
// (a first start without a detectable language never gets here: the system's is taken).
#pragma once

#include <cstdint>

#include "screens/ContextMenu.h"

class ContextLanguageSelect : public ContextMenu {
public:
    // The flags in rows of up to trunc(n / 4) + 1, 100 units apart; a language whose ISO code
    // has no flag is fatal. The pointer moves to the lower right, off the flags.
    ContextLanguageSelect();
    ~ContextLanguageSelect() override;

    // The offered language whose ISO code is the system's language, else 0 (English).
    static int32_t autodetectLanguage();

    // The flag picture index of an ISO 639 code, -1 when there is none.
    static int32_t flagIndexOf(const WString& isoCode);
    // Where flag k of n stands in the grid (z = 0).
    static V3 gridPosition(int32_t k, int32_t n);
};
