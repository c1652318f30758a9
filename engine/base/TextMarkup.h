// Colour markup inside texts: U+001E followed by "{RRGGBB}" switches the colour of what
// follows; "{000001}" means the colour of whoever draws the text. Splitting never reads past
// the end of a text: a marker near the end takes only the characters that are there.
#pragma once

#include <cstdint>
#include <vector>

#include "base/WString.h"

class TextMarkup {
public:
    static constexpr char16_t kMarker = 0x001E;
    static constexpr uint32_t kOwnerColour = 1;

    // A text cut at its markers: plain pieces and, after each marker, its code (the eight
    // characters after it, or fewer when the text ends first).
    struct Item {
        bool bCode = false;
        WString text;
    };
    static std::vector<Item> split(const WString& text);

    // A code of exactly "{" six hexadecimal digits "}": 000001 gives kOwnerColour, any other
    // value the opaque colour 0xFFRRGGBB. False for anything else.
    static bool parseCode(const WString& code, uint32_t& colour);

    // Text from outside (peer and profile names, chat, master-server messages) made safe to
    // lay out: markers and the codes they announce are dropped, and so is every other
    // control character (C0, DEL, C1) and every invisible format character (direction marks,
    // overrides, zero-width characters: isFormatCharacter); '|' stays (it only breaks a
    // wrapped line). A surrogate that is not half of a pair becomes U+FFFD.
    static WString sanitize(const WString& text);

    // The name of a player as every screen shows it: sanitized, and kAnonymous when nothing
    // visible is left of it (only control characters, marks or blanks), as a player without
    // a name is called. An empty name (a record no player holds) stays empty.
    static WString sanitizeName(const WString& name);
    static constexpr const char16_t* kAnonymous = u"Anonymous";
};
