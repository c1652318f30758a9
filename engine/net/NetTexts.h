// The one door through which the network code reaches its player-visible texts (refusals
// of the handshake, connection notices, quit reasons), by the language's text ids.
#pragma once

#include <cstdint>
#include <functional>

#include "base/WString.h"
#include "language/TextIds.h"

// Where the texts come from: the engine installs its language store once it exists. The
// source answers an id with a text, or null when it has none.
using NetTextSource = std::function<const char16_t*(int32_t textId)>;

// Installs the source (an empty one removes it) and returns the one it replaces.
NetTextSource setNetTextSource(NetTextSource source);

// The source's text for the id; the empty text without a source or a text.
WString netText(int32_t textId);
