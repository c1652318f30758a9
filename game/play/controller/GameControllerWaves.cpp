// The wave index and the wave object that plays it.
#include <algorithm>

#include "base/Fatal.h"
#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "controller/Wave.h"
#include "controller/WaveTable.h"
#include "net/NetRole.h"
#include "persistence/ProfileData.h"
#include "services/GameServices.h"
#include "world/ClassIdsController.h"

QOV_RPC_CLASS(GameControllerRpcSetWave, class_ids::GameControllerRpcSetWave)

// The body takes the wave into the table's range; the call sends it there already, since a
// peer refuses a wave outside it.
void GameController::setWave(int32_t w) { GameControllerRpcSetWave::call(this, std::clamp(w, 0, kWaveCount)); }

void GameController::local_setWave(int32_t w) {
    wave = w < 0 ? 0 : (w > kWaveCount ? kWaveCount : w);
    planet = wave >= 10 ? wave / 10 : 0;
    waveInPlanet = wave - 10 * planet;
    QOV_ASSERT_TEXT(planet <= NUMPLANETS, u"planet<=NUMPLANETS");
    waveProgress = static_cast<float>(wave / 119.0);
    if (waveProgress < 0.0f) waveProgress = 0.0f;
    if (waveProgress > 1.0f) waveProgress = 1.0f;
    planetProgress = static_cast<float>(planet / 11.0);
    if (planetProgress < 0.0f) planetProgress = 0.0f;
    if (planetProgress > 1.0f) planetProgress = 1.0f;

    NetRole* role = NetRole::running();
    if (!role || (role->gameType != NetRole::GAME_LOCAL && role->gameType != NetRole::GAME_LOCAL2)) return;
    if (planet >= NUMPLANETS) return;
    ProfileData* profile = gameServices().currentProfile();
    if (profile && profile->highestPlanet < planet) profile->highestPlanet = planet;
}

Wave* GameController::createWaveObject() {
    if (static_cast<uint32_t>(wave) > 119u) QOV_ERROR(u"Unknown wave.");
    const WaveTableRow& row = kWaveTable[wave];
    const RuntimeClass* cls = RuntimeClassManager::getInstance()->findByID(row.classID);
    QovBase* object = createObjectOfClass(cls, &Wave::classRecord);
    // Every class of the table is linked into the program; a missing one is a build fault.
    QOV_ASSERT_TEXT(object != nullptr, u"waveClass!=NULL");
    QOV_ASSERT(NetRole::running());
    // The wave stays the controller's own (currentWave), in no layer.
    return spawnObject(static_cast<Wave*>(object), [&row](Wave* w) { w->setVariant(row.variant); });
}
