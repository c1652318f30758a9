// The process's shared linear congruential generator (state = state * 214013 + 2531011,
// modulo 2^32) for effects and local choices. It is per process and seeded from the clock,
// so code that must agree between peers draws from NetRandom instead.
#pragma once

#include <cstdint>

// Sets the one 32-bit state (the engine seeds it with the clock in whole seconds).
void seedSharedRandom(uint32_t seed);
// Advances the state once and returns the new state; callers take its upper 16 bits.
uint32_t nextSharedRandom();
// One draw as a fraction in [0, 1) in steps of 1/65536: its upper 16 bits over 65536 (exact
// in float and double alike).
float sharedRandomUnit();
// A 32-bit identifier from two draws: the upper 16 bits of the first are its low half, those
// of the second its high half.
uint32_t nextSharedId();
uint32_t sharedRandomState();
