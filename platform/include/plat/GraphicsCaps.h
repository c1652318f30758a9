// The capability record of a graphics device (D3DCAPS9 up to PixelShader1xMaxValue, the part
// the engine reads and logs) and the flag constants of its fields, with Direct3D 9's values.
#pragma once

#include <cstdint>

namespace plat {

struct DeviceCaps {
    uint32_t DeviceType = 0;
    uint32_t AdapterOrdinal = 0;
    uint32_t Caps = 0;
    uint32_t Caps2 = 0;
    uint32_t Caps3 = 0;
    uint32_t PresentationIntervals = 0;
    uint32_t CursorCaps = 0;
    uint32_t DevCaps = 0;
    uint32_t PrimitiveMiscCaps = 0;
    uint32_t RasterCaps = 0;
    uint32_t ZCmpCaps = 0;
    uint32_t SrcBlendCaps = 0;
    uint32_t DestBlendCaps = 0;
    uint32_t AlphaCmpCaps = 0;
    uint32_t ShadeCaps = 0;
    uint32_t TextureCaps = 0;
    uint32_t TextureFilterCaps = 0;
    uint32_t CubeTextureFilterCaps = 0;
    uint32_t VolumeTextureFilterCaps = 0;
    uint32_t TextureAddressCaps = 0;
    uint32_t VolumeTextureAddressCaps = 0;
    uint32_t LineCaps = 0;
    uint32_t MaxTextureWidth = 0;
    uint32_t MaxTextureHeight = 0;
    uint32_t MaxVolumeExtent = 0;
    uint32_t MaxTextureRepeat = 0;
    uint32_t MaxTextureAspectRatio = 0;
    uint32_t MaxAnisotropy = 0;
    float MaxVertexW = 0;
    float GuardBandLeft = 0;
    float GuardBandTop = 0;
    float GuardBandRight = 0;
    float GuardBandBottom = 0;
    float ExtentsAdjust = 0;
    uint32_t StencilCaps = 0;
    uint32_t FVFCaps = 0;
    uint32_t TextureOpCaps = 0;
    uint32_t MaxTextureBlendStages = 0;
    uint32_t MaxSimultaneousTextures = 0;
    uint32_t VertexProcessingCaps = 0;
    uint32_t MaxActiveLights = 0;
    uint32_t MaxUserClipPlanes = 0;
    uint32_t MaxVertexBlendMatrices = 0;
    uint32_t MaxVertexBlendMatrixIndex = 0;
    float MaxPointSize = 0;
    uint32_t MaxPrimitiveCount = 0;
    uint32_t MaxVertexIndex = 0;
    uint32_t MaxStreams = 0;
    uint32_t MaxStreamStride = 0;
    uint32_t VertexShaderVersion = 0;
    uint32_t MaxVertexShaderConst = 0;
    uint32_t PixelShaderVersion = 0;
    float PixelShader1xMaxValue = 0;
};

constexpr uint32_t D3DCAPS_READ_SCANLINE = 0x00020000;

constexpr uint32_t D3DCAPS2_FULLSCREENGAMMA = 0x00020000;
constexpr uint32_t D3DCAPS2_CANCALIBRATEGAMMA = 0x00100000;

constexpr uint32_t D3DCURSORCAPS_COLOR = 0x1;
constexpr uint32_t D3DCURSORCAPS_LOWRES = 0x2;

constexpr uint32_t D3DDEVCAPS_EXECUTESYSTEMMEMORY = 0x10;
constexpr uint32_t D3DDEVCAPS_EXECUTEVIDEOMEMORY = 0x20;
constexpr uint32_t D3DDEVCAPS_TLVERTEXSYSTEMMEMORY = 0x40;
constexpr uint32_t D3DDEVCAPS_TLVERTEXVIDEOMEMORY = 0x80;
constexpr uint32_t D3DDEVCAPS_TEXTURESYSTEMMEMORY = 0x100;
constexpr uint32_t D3DDEVCAPS_TEXTUREVIDEOMEMORY = 0x200;
constexpr uint32_t D3DDEVCAPS_DRAWPRIMTLVERTEX = 0x400;
constexpr uint32_t D3DDEVCAPS_CANRENDERAFTERFLIP = 0x800;
constexpr uint32_t D3DDEVCAPS_TEXTURENONLOCALVIDMEM = 0x1000;
constexpr uint32_t D3DDEVCAPS_SEPARATETEXTUREMEMORIES = 0x4000;
constexpr uint32_t D3DDEVCAPS_HWTRANSFORMANDLIGHT = 0x10000;
constexpr uint32_t D3DDEVCAPS_CANBLTSYSTONONLOCAL = 0x20000;
constexpr uint32_t D3DDEVCAPS_HWRASTERIZATION = 0x80000;
constexpr uint32_t D3DDEVCAPS_PUREDEVICE = 0x100000;
constexpr uint32_t D3DDEVCAPS_QUINTICRTPATCHES = 0x200000;
constexpr uint32_t D3DDEVCAPS_RTPATCHES = 0x400000;
constexpr uint32_t D3DDEVCAPS_RTPATCHHANDLEZERO = 0x800000;
constexpr uint32_t D3DDEVCAPS_NPATCHES = 0x1000000;

constexpr uint32_t D3DPMISCCAPS_MASKZ = 0x2;
constexpr uint32_t D3DPMISCCAPS_CULLNONE = 0x10;
constexpr uint32_t D3DPMISCCAPS_CULLCW = 0x20;
constexpr uint32_t D3DPMISCCAPS_CULLCCW = 0x40;
constexpr uint32_t D3DPMISCCAPS_COLORWRITEENABLE = 0x80;
constexpr uint32_t D3DPMISCCAPS_CLIPPLANESCALEDPOINTS = 0x100;
constexpr uint32_t D3DPMISCCAPS_CLIPTLVERTS = 0x200;
constexpr uint32_t D3DPMISCCAPS_TSSARGTEMP = 0x400;
constexpr uint32_t D3DPMISCCAPS_BLENDOP = 0x800;

constexpr uint32_t D3DPRASTERCAPS_DITHER = 0x1;
constexpr uint32_t D3DPRASTERCAPS_ZTEST = 0x10;
constexpr uint32_t D3DPRASTERCAPS_FOGVERTEX = 0x80;
constexpr uint32_t D3DPRASTERCAPS_FOGTABLE = 0x100;
constexpr uint32_t D3DPRASTERCAPS_MIPMAPLODBIAS = 0x2000;
constexpr uint32_t D3DPRASTERCAPS_ZBUFFERLESSHSR = 0x8000;
constexpr uint32_t D3DPRASTERCAPS_FOGRANGE = 0x10000;
constexpr uint32_t D3DPRASTERCAPS_ANISOTROPY = 0x20000;
constexpr uint32_t D3DPRASTERCAPS_WBUFFER = 0x40000;
constexpr uint32_t D3DPRASTERCAPS_WFOG = 0x100000;
constexpr uint32_t D3DPRASTERCAPS_ZFOG = 0x200000;
constexpr uint32_t D3DPRASTERCAPS_COLORPERSPECTIVE = 0x400000;

constexpr uint32_t D3DPCMPCAPS_NEVER = 0x1;
constexpr uint32_t D3DPCMPCAPS_LESS = 0x2;
constexpr uint32_t D3DPCMPCAPS_EQUAL = 0x4;
constexpr uint32_t D3DPCMPCAPS_LESSEQUAL = 0x8;
constexpr uint32_t D3DPCMPCAPS_GREATER = 0x10;
constexpr uint32_t D3DPCMPCAPS_NOTEQUAL = 0x20;
constexpr uint32_t D3DPCMPCAPS_GREATEREQUAL = 0x40;
constexpr uint32_t D3DPCMPCAPS_ALWAYS = 0x80;

constexpr uint32_t D3DPBLENDCAPS_ZERO = 0x1;
constexpr uint32_t D3DPBLENDCAPS_ONE = 0x2;
constexpr uint32_t D3DPBLENDCAPS_SRCCOLOR = 0x4;
constexpr uint32_t D3DPBLENDCAPS_INVSRCCOLOR = 0x8;
constexpr uint32_t D3DPBLENDCAPS_SRCALPHA = 0x10;
constexpr uint32_t D3DPBLENDCAPS_INVSRCALPHA = 0x20;
constexpr uint32_t D3DPBLENDCAPS_DESTALPHA = 0x40;
constexpr uint32_t D3DPBLENDCAPS_INVDESTALPHA = 0x80;
constexpr uint32_t D3DPBLENDCAPS_DESTCOLOR = 0x100;
constexpr uint32_t D3DPBLENDCAPS_INVDESTCOLOR = 0x200;
constexpr uint32_t D3DPBLENDCAPS_SRCALPHASAT = 0x400;
constexpr uint32_t D3DPBLENDCAPS_BOTHSRCALPHA = 0x800;
constexpr uint32_t D3DPBLENDCAPS_BOTHINVSRCALPHA = 0x1000;

constexpr uint32_t D3DPSHADECAPS_COLORGOURAUDRGB = 0x8;
constexpr uint32_t D3DPSHADECAPS_SPECULARGOURAUDRGB = 0x200;
constexpr uint32_t D3DPSHADECAPS_ALPHAGOURAUDBLEND = 0x4000;
constexpr uint32_t D3DPSHADECAPS_FOGGOURAUD = 0x80000;

constexpr uint32_t D3DPTEXTURECAPS_PERSPECTIVE = 0x1;
constexpr uint32_t D3DPTEXTURECAPS_POW2 = 0x2;
constexpr uint32_t D3DPTEXTURECAPS_ALPHA = 0x4;
constexpr uint32_t D3DPTEXTURECAPS_SQUAREONLY = 0x20;
constexpr uint32_t D3DPTEXTURECAPS_TEXREPEATNOTSCALEDBYSIZE = 0x40;
constexpr uint32_t D3DPTEXTURECAPS_ALPHAPALETTE = 0x80;
constexpr uint32_t D3DPTEXTURECAPS_NONPOW2CONDITIONAL = 0x100;
constexpr uint32_t D3DPTEXTURECAPS_PROJECTED = 0x400;
constexpr uint32_t D3DPTEXTURECAPS_CUBEMAP = 0x800;
constexpr uint32_t D3DPTEXTURECAPS_VOLUMEMAP = 0x2000;
constexpr uint32_t D3DPTEXTURECAPS_MIPMAP = 0x4000;
constexpr uint32_t D3DPTEXTURECAPS_MIPVOLUMEMAP = 0x8000;
constexpr uint32_t D3DPTEXTURECAPS_MIPCUBEMAP = 0x10000;
constexpr uint32_t D3DPTEXTURECAPS_CUBEMAP_POW2 = 0x20000;
constexpr uint32_t D3DPTEXTURECAPS_VOLUMEMAP_POW2 = 0x40000;

constexpr uint32_t D3DPTFILTERCAPS_MINFPOINT = 0x100;
constexpr uint32_t D3DPTFILTERCAPS_MINFLINEAR = 0x200;
constexpr uint32_t D3DPTFILTERCAPS_MINFANISOTROPIC = 0x400;
constexpr uint32_t D3DPTFILTERCAPS_MIPFPOINT = 0x10000;
constexpr uint32_t D3DPTFILTERCAPS_MIPFLINEAR = 0x20000;
constexpr uint32_t D3DPTFILTERCAPS_MAGFPOINT = 0x1000000;
constexpr uint32_t D3DPTFILTERCAPS_MAGFLINEAR = 0x2000000;
constexpr uint32_t D3DPTFILTERCAPS_MAGFANISOTROPIC = 0x4000000;

constexpr uint32_t D3DPTADDRESSCAPS_WRAP = 0x1;
constexpr uint32_t D3DPTADDRESSCAPS_MIRROR = 0x2;
constexpr uint32_t D3DPTADDRESSCAPS_CLAMP = 0x4;
constexpr uint32_t D3DPTADDRESSCAPS_BORDER = 0x8;
constexpr uint32_t D3DPTADDRESSCAPS_INDEPENDENTUV = 0x10;
constexpr uint32_t D3DPTADDRESSCAPS_MIRRORONCE = 0x20;

constexpr uint32_t D3DLINECAPS_TEXTURE = 0x1;
constexpr uint32_t D3DLINECAPS_ZTEST = 0x2;
constexpr uint32_t D3DLINECAPS_BLEND = 0x4;
constexpr uint32_t D3DLINECAPS_ALPHACMP = 0x8;
constexpr uint32_t D3DLINECAPS_FOG = 0x10;

constexpr uint32_t D3DSTENCILCAPS_KEEP = 0x1;
constexpr uint32_t D3DSTENCILCAPS_ZERO = 0x2;
constexpr uint32_t D3DSTENCILCAPS_REPLACE = 0x4;
constexpr uint32_t D3DSTENCILCAPS_INCRSAT = 0x8;
constexpr uint32_t D3DSTENCILCAPS_DECRSAT = 0x10;
constexpr uint32_t D3DSTENCILCAPS_INVERT = 0x20;
constexpr uint32_t D3DSTENCILCAPS_INCR = 0x40;
constexpr uint32_t D3DSTENCILCAPS_DECR = 0x80;

constexpr uint32_t D3DFVFCAPS_TEXCOORDCOUNTMASK = 0xFFFF;
constexpr uint32_t D3DFVFCAPS_DONOTSTRIPELEMENTS = 0x80000;
constexpr uint32_t D3DFVFCAPS_PSIZE = 0x100000;

constexpr uint32_t D3DTEXOPCAPS_DISABLE = 0x1;
constexpr uint32_t D3DTEXOPCAPS_SELECTARG1 = 0x2;
constexpr uint32_t D3DTEXOPCAPS_SELECTARG2 = 0x4;
constexpr uint32_t D3DTEXOPCAPS_MODULATE = 0x8;
constexpr uint32_t D3DTEXOPCAPS_MODULATE2X = 0x10;
constexpr uint32_t D3DTEXOPCAPS_MODULATE4X = 0x20;
constexpr uint32_t D3DTEXOPCAPS_ADD = 0x40;
constexpr uint32_t D3DTEXOPCAPS_ADDSIGNED = 0x80;
constexpr uint32_t D3DTEXOPCAPS_ADDSIGNED2X = 0x100;
constexpr uint32_t D3DTEXOPCAPS_SUBTRACT = 0x200;
constexpr uint32_t D3DTEXOPCAPS_ADDSMOOTH = 0x400;
constexpr uint32_t D3DTEXOPCAPS_BLENDDIFFUSEALPHA = 0x800;
constexpr uint32_t D3DTEXOPCAPS_BLENDTEXTUREALPHA = 0x1000;
constexpr uint32_t D3DTEXOPCAPS_BLENDFACTORALPHA = 0x2000;
constexpr uint32_t D3DTEXOPCAPS_BLENDTEXTUREALPHAPM = 0x4000;
constexpr uint32_t D3DTEXOPCAPS_BLENDCURRENTALPHA = 0x8000;
constexpr uint32_t D3DTEXOPCAPS_PREMODULATE = 0x10000;
constexpr uint32_t D3DTEXOPCAPS_MODULATEALPHA_ADDCOLOR = 0x20000;
constexpr uint32_t D3DTEXOPCAPS_MODULATECOLOR_ADDALPHA = 0x40000;
constexpr uint32_t D3DTEXOPCAPS_MODULATEINVALPHA_ADDCOLOR = 0x80000;
constexpr uint32_t D3DTEXOPCAPS_MODULATEINVCOLOR_ADDALPHA = 0x100000;
constexpr uint32_t D3DTEXOPCAPS_BUMPENVMAP = 0x200000;
constexpr uint32_t D3DTEXOPCAPS_BUMPENVMAPLUMINANCE = 0x400000;
constexpr uint32_t D3DTEXOPCAPS_DOTPRODUCT3 = 0x800000;
constexpr uint32_t D3DTEXOPCAPS_MULTIPLYADD = 0x1000000;
constexpr uint32_t D3DTEXOPCAPS_LERP = 0x2000000;

constexpr uint32_t D3DVTXPCAPS_TEXGEN = 0x1;
constexpr uint32_t D3DVTXPCAPS_MATERIALSOURCE7 = 0x2;
constexpr uint32_t D3DVTXPCAPS_DIRECTIONALLIGHTS = 0x8;
constexpr uint32_t D3DVTXPCAPS_POSITIONALLIGHTS = 0x10;
constexpr uint32_t D3DVTXPCAPS_LOCALVIEWER = 0x20;
constexpr uint32_t D3DVTXPCAPS_TWEENING = 0x40;

} // namespace plat
