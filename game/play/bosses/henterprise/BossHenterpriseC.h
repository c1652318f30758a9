// Form C of the Henterprise (wave 119, the last): five damage stages; it moves on to the next
// edge after every stage (top, left, bottom, right, top), paying an atom, three gifts and a
// satellite each time; its sweeps alternate the aimed cannon with bolt fans or egg pairs, and in
// its last stage it loops warning lines and pink beams at random angles. Its wreck stays and
// blows up in place. Its numbers are the row kHenterpriseFormC.
#pragma once

#include "bosses/henterprise/BossHenterprise.h"

class BossHenterpriseC final : public BossHenterprise {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BossHenterpriseC() : BossHenterprise(&kHenterpriseFormC) {}

    // faceSignX, faceSignY and rotOffset from the damage stage; fatal when the form has more
    // stages than its table.
    void updateFaceSigns();
    void updateFaceSignsHook() override { updateFaceSigns(); }
};
