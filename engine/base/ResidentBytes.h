// The resident memory figures that the frame records in its statistics rings: bytes of
// textures, decoded images, sounds, music streams and whole files held in memory. The resource
// classes add and subtract as they load and free their data.
#pragma once

#include <cstdint>

extern int32_t residentTextureBytes;
extern int32_t residentImageBytes;
extern int32_t residentSoundBytes;
extern int32_t residentStreamBytes;
extern int32_t residentFileBytes;
