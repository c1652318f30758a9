// Form B of the Henterprise (wave 69): four damage stages; it starts at the left edge and moves to the
// right edge at half health, paying an atom, three gifts and a satellite at every stage. Its
// sweeps are slow and fire bolt fans; it launches chicks. It dies like form A. Its numbers are
// the row kHenterpriseFormB.
#pragma once

#include "bosses/henterprise/BossHenterprise.h"

class BossHenterpriseB final : public BossHenterprise {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BossHenterpriseB() : BossHenterprise(&kHenterpriseFormB) {}

    // faceSignX, faceSignY and rotOffset from the damage stage; fatal when the form has more
    // stages than its table.
    void updateFaceSigns();
    void updateFaceSignsHook() override { updateFaceSigns(); }
};
