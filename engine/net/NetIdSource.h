// Identifiers of hosts and peers (the first word of every sequenced datagram, Node ids).
// They are drawn from the system's non-predictable source, so a third party cannot guess a
// peer's identifier and speak for it; tests install a repeatable source instead.
#pragma once

#include <cstdint>

using NetIdSource = uint32_t (*)();

// A fresh identifier: never 0 and never 0xFEFDFCFB (the marker of connection messages).
uint32_t drawNetId();
// Installs the source of raw 32-bit draws (null: the system's); returns the previous one.
NetIdSource setNetIdSource(NetIdSource source);
