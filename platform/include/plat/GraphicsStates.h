// The state block every graphics device keeps: render states, texture stage states and
// sampler states by their Direct3D 9 numbers, starting at Direct3D 9's defaults for a device
// without a depth buffer. Shared by the backends so they agree on the starting point.
#pragma once

#include <cstdint>

#include "plat/GraphicsEnums.h"

namespace plat {

struct GraphicsStates {
    uint32_t render[kRenderStateCount] = {};
    uint32_t stage[kTextureStageCount][kTextureStageStateCount] = {};
    uint32_t sampler[kTextureStageCount][kSamplerStateCount] = {};

    GraphicsStates() { setDefaults(); }

    void setDefaults() {
        *this = GraphicsStates(Empty{});
        render[D3DRS_ZENABLE] = 0;
        render[D3DRS_FILLMODE] = 3;  // solid
        render[D3DRS_SHADEMODE] = 2; // Gouraud
        render[D3DRS_ZWRITEENABLE] = 1;
        render[D3DRS_LASTPIXEL] = 1;
        render[D3DRS_SRCBLEND] = D3DBLEND_ONE;
        render[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
        render[D3DRS_CULLMODE] = D3DCULL_CCW;
        render[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
        render[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
        render[D3DRS_DITHERENABLE] = 0;
        render[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
        render[D3DRS_CLIPPING] = 1;
        render[D3DRS_LIGHTING] = 1;
        render[D3DRS_COLORVERTEX] = 1;
        render[D3DRS_POINTSIZE] = 0x3F800000u; // 1.0f
        render[D3DRS_COLORWRITEENABLE] = 0xF;
        render[D3DRS_BLENDOP] = 1; // add
        for (uint32_t s = 0; s < kTextureStageCount; ++s) {
            stage[s][D3DTSS_COLOROP] = s == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
            stage[s][D3DTSS_COLORARG1] = D3DTA_TEXTURE;
            stage[s][D3DTSS_COLORARG2] = D3DTA_CURRENT;
            stage[s][D3DTSS_ALPHAOP] = s == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
            stage[s][D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
            stage[s][D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
            stage[s][D3DTSS_TEXCOORDINDEX] = s;
            stage[s][D3DTSS_COLORARG0] = D3DTA_CURRENT;
            stage[s][D3DTSS_ALPHAARG0] = D3DTA_CURRENT;
            stage[s][D3DTSS_RESULTARG] = D3DTA_CURRENT;
            sampler[s][D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
            sampler[s][D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
            sampler[s][D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
            sampler[s][D3DSAMP_MAGFILTER] = D3DTEXF_POINT;
            sampler[s][D3DSAMP_MINFILTER] = D3DTEXF_POINT;
            sampler[s][D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
            sampler[s][D3DSAMP_MAXANISOTROPY] = 1;
        }
    }

    // Stores a value when the numbers are in range; false (D3DERR_INVALIDCALL) otherwise.
    bool setRender(uint32_t state, uint32_t value) {
        if (state >= kRenderStateCount) return false;
        render[state] = value;
        return true;
    }
    bool setStage(uint32_t s, uint32_t type, uint32_t value) {
        if (s >= kTextureStageCount || type >= kTextureStageStateCount) return false;
        stage[s][type] = value;
        return true;
    }
    bool setSampler(uint32_t s, uint32_t type, uint32_t value) {
        if (s >= kTextureStageCount || type >= kSamplerStateCount) return false;
        sampler[s][type] = value;
        return true;
    }

private:
    struct Empty {};
    explicit GraphicsStates(Empty) {}
};

} // namespace plat
