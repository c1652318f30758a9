// One row of the high-score table kept in the configuration record (296 bytes as stored).
#pragma once

#include <cstddef>
#include <cstdint>

struct HIGHSCOREENTRY {
    static constexpr size_t NAME_BYTESIZE = 256;

    // Forces a loaded row into what the high-score screen can show. Returns whether
    // anything changed.
    bool sanitize();

    bool bCheated; // debug keys were used in the game that made the entry
    uint8_t reserved1[15];
    uint8_t name[NAME_BYTESIZE]; // UTF-8 field: the player's profile name
    int32_t score;
    int32_t wave; // the wave reached, counted from 1
    int32_t difficulty;
    int32_t reserved284;
    int64_t time; // seconds since 1970 UTC
};

static_assert(sizeof(HIGHSCOREENTRY) == 296);
static_assert(offsetof(HIGHSCOREENTRY, name) == 16);
static_assert(offsetof(HIGHSCOREENTRY, score) == 272);
static_assert(offsetof(HIGHSCOREENTRY, wave) == 276);
static_assert(offsetof(HIGHSCOREENTRY, difficulty) == 280);
static_assert(offsetof(HIGHSCOREENTRY, time) == 288);
