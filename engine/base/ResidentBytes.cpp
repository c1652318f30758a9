// The five resident memory figures, zero until a resource loads.
#include "base/ResidentBytes.h"

int32_t residentTextureBytes = 0;
int32_t residentImageBytes = 0;
int32_t residentSoundBytes = 0;
int32_t residentStreamBytes = 0;
int32_t residentFileBytes = 0;
