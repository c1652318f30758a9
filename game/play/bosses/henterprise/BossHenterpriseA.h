// The first fighting form of the Henterprise (wave 9): one damage stage and a timed script.
// It glides in at the top edge, charges, fires its beam, its warning lines and four pairs of
// pink beams, retreats with a drone squadron, then loops sweeps with egg pairs and chick
// launches until it dies, when its wreck takes over. Its numbers are the row kHenterpriseFormA.
#pragma once

#include "bosses/henterprise/BossHenterprise.h"

class BossHenterpriseA final : public BossHenterprise {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BossHenterpriseA() : BossHenterprise(&kHenterpriseFormA) {}
};
