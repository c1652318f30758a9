// Shared helpers of the display-side effects.
#include "formations/DisplayEffects.h"

#include "audio/Sound.h"
#include "controller/GameController.h"
#include "enemies/Enemy.h"
#include "fx/GameResources.h"
#include "persistence/GameConfigurationRecord.h"
#include "services/GameServices.h"
#include "wire/ResourceResolver.h"

namespace display_effects {

bool canShow() { return ResourceResolver::installed() != nullptr; }

int32_t detailLevel() {
    GameConfigurationRecord* config = gameServices().configuration();
    return config ? config->detailLevel : 1;
}

void addEffect(BasicLink* effect) {
    if (!effect) return;
    GameController* game = Enemy::controller();
    if (game && game->impactLayer) game->impactLayer->addChild(effect);
    else effect->destroy();
}

Sound* findSound(const WString& name) { return findGameResource<Sound>(name); }

} // namespace display_effects
