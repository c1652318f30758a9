// The credits in their fixed order (see the header).
#include "language/CreditsLines.h"

#include "language/Language.h"

std::vector<CreditsLine> buildCreditsLines(const Language& language) {
    std::vector<CreditsLine> lines;
    const auto title = [&](int32_t id) { lines.push_back({true, language.get(id), WString()}); };
    const auto line = [&](const WString& left, const WString& right) { lines.push_back({false, left, right}); };
    const auto textOf = [&](int32_t id) { return WString(language.get(id)); };

    title(TXT_TARVOLIN);
    line(textOf(TXT_WENDRIMARKCAPS), WString());
    line(WString(), WString());
    line(textOf(TXT_COPYRIGHT), WString());
    line(WString(), WString());

    // A right text of one blank aligns a role line with the roles of two-column lines.
    line(textOf(TXT_CREDITS1A1), u" ");
    line(textOf(TXT_CREDITS1A2), u" ");
    line(textOf(TXT_CREDITS1A3), textOf(TXT_CREDITS1B));
    line(textOf(TXT_CREDITS2A), textOf(TXT_CREDITS2B1));
    line(textOf(TXT_CREDITS3A), textOf(TXT_CREDITS3B));
    line(textOf(TXT_CREDITS4A), textOf(TXT_CREDITS4B));

    // Translators: an empty or "--" slot holds no name; the role goes with slot 1 only.
    for (int32_t i = 0; i < 20; ++i) {
        const WString slot = textOf(TXT_CREDITS5B1 + i);
        if (slot.empty() || slot == u"--") continue;
        line(i == 0 ? textOf(TXT_CREDITS5A) : WString(), slot);
    }

    line(textOf(TXT_CREDITS10A), textOf(TXT_CREDITS10B00));
    for (int32_t id = TXT_CREDITS10B01; id <= TXT_CREDITS10B172; ++id) line(WString(), textOf(id));
    return lines;
}
