// How a joining player proves that he is the one who held a record before, without sending
// anything that another could use again.
//
// His profile keeps a random secret (PlayerSecret) that never leaves his machine. Each
// server's game draws a number of its own (GameNumber); from the secret and that number the
// client derives a signing key pair for that game alone. When a server accepts him it sends
// the game's number and a fresh challenge; he answers, to that server only, with the game's
// public key (PlayerToken) and a signature over the challenge, the game's number and both
// hosts' identifiers. The server keeps the public key with his record and sends it to
// nobody; a player who comes back signs a new challenge with the same key.
//
// So a copy of anything he sent proves nothing elsewhere: a search broadcast carries nothing
// of him, a signature answers one challenge of one server, and the public key of one game is
// unrelated to that of the next.
#pragma once

#include <array>
#include <cstdint>

// A profile's secret for one local player (all zero: none, the player proves nothing).
using PlayerSecret = std::array<uint8_t, 16>;
// A server game's own random number, drawn once per server. 128 random bits: no two games
// draw the same, and the ACCEPT that carries it with the challenge stays small.
using GameNumber = std::array<uint8_t, 16>;
// A server's fresh random challenge to one accepted peer (128 random bits).
using JoinChallenge = std::array<uint8_t, 16>;
// A player's public key in one game (all zero: a peer that proved nothing).
using PlayerToken = std::array<uint8_t, 32>;
using JoinSignature = std::array<uint8_t, 64>;

bool isPlayerSecret(const PlayerSecret& secret);
bool isPlayerToken(const PlayerToken& token);

// Random bytes from the system's non-predictable source.
GameNumber drawGameNumber();
JoinChallenge drawJoinChallenge();

// The player's public key in the game of that number.
PlayerToken playerTokenFor(const PlayerSecret& secret, const GameNumber& game);

// What the joining client sends: its public key in this game and its signature over the
// challenge, the game's number and both identifiers.
struct JoinProof {
    PlayerToken token{};
    JoinSignature signature{};
};
JoinProof signJoin(const PlayerSecret& secret, const GameNumber& game, const JoinChallenge& challenge,
                   uint32_t serverUID, uint32_t clientUID);
// True when the proof's signature answers exactly this challenge of this game for these
// identifiers with the proof's key.
bool verifyJoin(const JoinProof& proof, const GameNumber& game, const JoinChallenge& challenge, uint32_t serverUID,
                uint32_t clientUID);
