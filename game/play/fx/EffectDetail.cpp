// The effects' detail setting.
#include "fx/EffectDetail.h"

#include "persistence/GameConfigurationRecord.h"
#include "services/GameServices.h"

int32_t effectDetailLevel() {
    const GameConfigurationRecord* config = gameServices().configuration();
    return config ? config->detailLevel : 1;
}
