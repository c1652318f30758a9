// Bytes nobody else can predict, from the system's random source: for secrets the program keeps
// for its user (a profile's player key).
#pragma once

#include <cstddef>
#include <cstdint>

// Fills the bytes from the system's non-predictable source. Any thread.
void fillSecretBytes(uint8_t* bytes, size_t count);
