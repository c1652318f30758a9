// Exhaust particles.
#include "fx/particles/ExhaustParticle.h"

#include "fx/GameResources.h"
#include "render/Skin.h"

ExhaustParticle::ExhaustParticle() {
    bSkipVisibility = true;
    setSkin(findGameResource<Skin>(u"particleExhaust:0"));
}

ExhaustParticle::~ExhaustParticle() = default;
