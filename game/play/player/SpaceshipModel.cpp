// The profile-painted spaceship of scenes.
#include "player/SpaceshipModel.h"

#include "persistence/ProfileData.h"
#include "player/Spaceship.h"

SpaceshipModel::SpaceshipModel(const ProfileData* profile) : targetPosition(1, 1.0f) {
    Spaceship::loadClassicTextures(this, 0);
    if (!profile) return;
    const Spaceship::PaintRecord record = Spaceship::buildPaintRecord(*profile, false);
    applyPaintRecord(record.data());
}

SpaceshipModel::~SpaceshipModel() = default;

void SpaceshipModel::applyPaintRecord(const uint32_t* r) {
    const int32_t* w = Spaceship::kSentWords;
    setPaintColours(r[w[0]], r[w[1]], r[w[2]], r[w[3]], r[w[4]], r[w[5]], r[w[6]], r[w[7]], r[w[8]]);
    Spaceship::loadPaintjobTextures(this, int32_t(r[2]), int32_t(r[4]), int32_t(r[6]));
}
