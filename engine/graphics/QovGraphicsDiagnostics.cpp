// The graphics device's record of the display hardware in the log (adapter identity and
// device capabilities) and the names and sizes of pixel formats.
#include <initializer_list>

#include "base/Log.h"
#include "base/Text.h"
#include "graphics/QovGraphics.h"

namespace {

struct FormatName {
    plat::D3DFORMAT format;
    const char16_t* name;
};

#define QOV_FORMAT(name)                                                                                               \
    { plat::name, u"" #name }
constexpr FormatName kFormatNames[] = {
    QOV_FORMAT(D3DFMT_UNKNOWN),     QOV_FORMAT(D3DFMT_R8G8B8),   QOV_FORMAT(D3DFMT_A8R8G8B8),
    QOV_FORMAT(D3DFMT_X8R8G8B8),    QOV_FORMAT(D3DFMT_R5G6B5),   QOV_FORMAT(D3DFMT_X1R5G5B5),
    QOV_FORMAT(D3DFMT_A1R5G5B5),    QOV_FORMAT(D3DFMT_A4R4G4B4), QOV_FORMAT(D3DFMT_R3G3B2),
    QOV_FORMAT(D3DFMT_A8),          QOV_FORMAT(D3DFMT_A8R3G3B2), QOV_FORMAT(D3DFMT_X4R4G4B4),
    QOV_FORMAT(D3DFMT_A2B10G10R10), QOV_FORMAT(D3DFMT_G16R16),   QOV_FORMAT(D3DFMT_A8P8),
    QOV_FORMAT(D3DFMT_P8),          QOV_FORMAT(D3DFMT_L8),       QOV_FORMAT(D3DFMT_A8L8),
    QOV_FORMAT(D3DFMT_A4L4),        QOV_FORMAT(D3DFMT_V8U8),     QOV_FORMAT(D3DFMT_L6V5U5),
    QOV_FORMAT(D3DFMT_X8L8V8U8),    QOV_FORMAT(D3DFMT_Q8W8V8U8), QOV_FORMAT(D3DFMT_V16U16),
    QOV_FORMAT(D3DFMT_A2W10V10U10), QOV_FORMAT(D3DFMT_UYVY),     QOV_FORMAT(D3DFMT_YUY2),
    QOV_FORMAT(D3DFMT_DXT1),        QOV_FORMAT(D3DFMT_DXT2),     QOV_FORMAT(D3DFMT_DXT3),
    QOV_FORMAT(D3DFMT_DXT4),        QOV_FORMAT(D3DFMT_DXT5),     QOV_FORMAT(D3DFMT_D16_LOCKABLE),
    QOV_FORMAT(D3DFMT_D32),         QOV_FORMAT(D3DFMT_D15S1),    QOV_FORMAT(D3DFMT_D24S8),
    QOV_FORMAT(D3DFMT_D16),         QOV_FORMAT(D3DFMT_D24X8),    QOV_FORMAT(D3DFMT_D24X4S4),
    QOV_FORMAT(D3DFMT_VERTEXDATA),  QOV_FORMAT(D3DFMT_INDEX16),  QOV_FORMAT(D3DFMT_INDEX32),
};
#undef QOV_FORMAT

struct FlagName {
    uint32_t flag;
    const char16_t* name;
};

#define QOV_FLAG(name)                                                                                                 \
    FlagName { plat::name, u"" #name }

// Capability lines go into the log as they are, without a method name.
void printCapsLine(const WString& text) { logRawLine(text); }

void dumpFlags(const char16_t* field, uint32_t value, std::initializer_list<FlagName> flags) {
    WString supported, unsupported;
    for (const FlagName& flag : flags) {
        WString& list = (value & flag.flag) ? supported : unsupported;
        list += u' ';
        list += flag.name;
    }
    printCapsLine(formatString(u"\t%s:%s", WString(field), supported));
    if (!unsupported.empty()) printCapsLine(formatString(u"\t%s %s", WString(u"(unsupported)"), unsupported));
}

void dumpUnsigned(const char16_t* field, uint32_t value) {
    printCapsLine(formatString(u"\t%s: %u", WString(field), value));
}
void dumpFloat(const char16_t* field, float value) {
    printCapsLine(formatString(u"\t%s: %f", WString(field), static_cast<double>(value)));
}
void dumpHex(const char16_t* field, uint32_t value) {
    printCapsLine(formatString(u"\t%s: 0x%x", WString(field), value));
}

WString textOf(const char* text, size_t capacity) {
    size_t length = 0;
    while (length < capacity && text[length]) ++length;
    return utf8ToWString(std::string(text, length));
}

// The device's type and its device, presentation and primitive capabilities.
void dumpDeviceAndPrimitiveCaps(const plat::DeviceCaps& c) {
    // The device type has one name and never an "(unsupported)" line.
    const char16_t* type = c.DeviceType == plat::D3DDEVTYPE_HAL   ? u" D3DDEVTYPE_HAL"
                           : c.DeviceType == plat::D3DDEVTYPE_REF ? u" D3DDEVTYPE_REF"
                           : c.DeviceType == plat::D3DDEVTYPE_SW  ? u" D3DDEVTYPE_SW"
                                                                  : u"";
    printCapsLine(formatString(u"\t%s:%s", WString(u"DeviceType"), WString(type)));
    dumpUnsigned(u"AdapterOrdinal", c.AdapterOrdinal);
    dumpFlags(u"Caps", c.Caps, {QOV_FLAG(D3DCAPS_READ_SCANLINE)});
    dumpFlags(u"Caps2", c.Caps2, {QOV_FLAG(D3DCAPS2_CANCALIBRATEGAMMA), QOV_FLAG(D3DCAPS2_FULLSCREENGAMMA)});
    dumpFlags(u"PresentationIntervals", c.PresentationIntervals,
              {QOV_FLAG(D3DPRESENT_INTERVAL_IMMEDIATE), QOV_FLAG(D3DPRESENT_INTERVAL_ONE),
               QOV_FLAG(D3DPRESENT_INTERVAL_TWO), QOV_FLAG(D3DPRESENT_INTERVAL_THREE),
               QOV_FLAG(D3DPRESENT_INTERVAL_FOUR)});
    dumpFlags(u"CursorCaps", c.CursorCaps, {QOV_FLAG(D3DCURSORCAPS_COLOR), QOV_FLAG(D3DCURSORCAPS_LOWRES)});
    dumpFlags(u"DevCaps", c.DevCaps,
              {QOV_FLAG(D3DDEVCAPS_CANBLTSYSTONONLOCAL), QOV_FLAG(D3DDEVCAPS_CANRENDERAFTERFLIP),
               QOV_FLAG(D3DDEVCAPS_DRAWPRIMTLVERTEX), QOV_FLAG(D3DDEVCAPS_EXECUTESYSTEMMEMORY),
               QOV_FLAG(D3DDEVCAPS_EXECUTEVIDEOMEMORY), QOV_FLAG(D3DDEVCAPS_HWRASTERIZATION),
               QOV_FLAG(D3DDEVCAPS_HWTRANSFORMANDLIGHT), QOV_FLAG(D3DDEVCAPS_NPATCHES), QOV_FLAG(D3DDEVCAPS_PUREDEVICE),
               QOV_FLAG(D3DDEVCAPS_QUINTICRTPATCHES), QOV_FLAG(D3DDEVCAPS_RTPATCHES),
               QOV_FLAG(D3DDEVCAPS_RTPATCHHANDLEZERO), QOV_FLAG(D3DDEVCAPS_SEPARATETEXTUREMEMORIES),
               QOV_FLAG(D3DDEVCAPS_TEXTURENONLOCALVIDMEM), QOV_FLAG(D3DDEVCAPS_TEXTURESYSTEMMEMORY),
               QOV_FLAG(D3DDEVCAPS_TEXTUREVIDEOMEMORY), QOV_FLAG(D3DDEVCAPS_TLVERTEXSYSTEMMEMORY),
               QOV_FLAG(D3DDEVCAPS_TLVERTEXVIDEOMEMORY)});
    dumpFlags(u"PrimitiveMiscCaps", c.PrimitiveMiscCaps,
              {QOV_FLAG(D3DPMISCCAPS_BLENDOP), QOV_FLAG(D3DPMISCCAPS_CLIPPLANESCALEDPOINTS),
               QOV_FLAG(D3DPMISCCAPS_CLIPTLVERTS), QOV_FLAG(D3DPMISCCAPS_COLORWRITEENABLE),
               QOV_FLAG(D3DPMISCCAPS_CULLCCW), QOV_FLAG(D3DPMISCCAPS_CULLCW), QOV_FLAG(D3DPMISCCAPS_CULLNONE),
               QOV_FLAG(D3DPMISCCAPS_MASKZ), QOV_FLAG(D3DPMISCCAPS_TSSARGTEMP)});
    dumpFlags(u"RasterCaps", c.RasterCaps,
              {QOV_FLAG(D3DPRASTERCAPS_ANISOTROPY), QOV_FLAG(D3DPRASTERCAPS_COLORPERSPECTIVE),
               QOV_FLAG(D3DPRASTERCAPS_DITHER), QOV_FLAG(D3DPRASTERCAPS_FOGRANGE), QOV_FLAG(D3DPRASTERCAPS_FOGTABLE),
               QOV_FLAG(D3DPRASTERCAPS_FOGVERTEX), QOV_FLAG(D3DPRASTERCAPS_MIPMAPLODBIAS),
               QOV_FLAG(D3DPRASTERCAPS_WBUFFER), QOV_FLAG(D3DPRASTERCAPS_WFOG), QOV_FLAG(D3DPRASTERCAPS_ZBUFFERLESSHSR),
               QOV_FLAG(D3DPRASTERCAPS_ZFOG), QOV_FLAG(D3DPRASTERCAPS_ZTEST)});
}

// The comparison, blending, shading, texture and line capabilities.
void dumpBlendAndTextureCaps(const plat::DeviceCaps& c) {
    const std::initializer_list<FlagName> compares = {QOV_FLAG(D3DPCMPCAPS_ALWAYS),  QOV_FLAG(D3DPCMPCAPS_EQUAL),
                                                      QOV_FLAG(D3DPCMPCAPS_GREATER), QOV_FLAG(D3DPCMPCAPS_GREATEREQUAL),
                                                      QOV_FLAG(D3DPCMPCAPS_LESS),    QOV_FLAG(D3DPCMPCAPS_LESSEQUAL),
                                                      QOV_FLAG(D3DPCMPCAPS_NEVER),   QOV_FLAG(D3DPCMPCAPS_NOTEQUAL)};
    const std::initializer_list<FlagName> blends = {QOV_FLAG(D3DPBLENDCAPS_BOTHINVSRCALPHA),
                                                    QOV_FLAG(D3DPBLENDCAPS_BOTHSRCALPHA),
                                                    QOV_FLAG(D3DPBLENDCAPS_DESTALPHA),
                                                    QOV_FLAG(D3DPBLENDCAPS_DESTCOLOR),
                                                    QOV_FLAG(D3DPBLENDCAPS_INVDESTALPHA),
                                                    QOV_FLAG(D3DPBLENDCAPS_INVDESTCOLOR),
                                                    QOV_FLAG(D3DPBLENDCAPS_INVSRCALPHA),
                                                    QOV_FLAG(D3DPBLENDCAPS_INVSRCCOLOR),
                                                    QOV_FLAG(D3DPBLENDCAPS_ONE),
                                                    QOV_FLAG(D3DPBLENDCAPS_SRCALPHA),
                                                    QOV_FLAG(D3DPBLENDCAPS_SRCALPHASAT),
                                                    QOV_FLAG(D3DPBLENDCAPS_SRCCOLOR),
                                                    QOV_FLAG(D3DPBLENDCAPS_ZERO)};
    const std::initializer_list<FlagName> filters = {
        QOV_FLAG(D3DPTFILTERCAPS_MAGFANISOTROPIC), QOV_FLAG(D3DPTFILTERCAPS_MAGFLINEAR),
        QOV_FLAG(D3DPTFILTERCAPS_MAGFPOINT),       QOV_FLAG(D3DPTFILTERCAPS_MINFANISOTROPIC),
        QOV_FLAG(D3DPTFILTERCAPS_MINFLINEAR),      QOV_FLAG(D3DPTFILTERCAPS_MINFPOINT),
        QOV_FLAG(D3DPTFILTERCAPS_MIPFLINEAR),      QOV_FLAG(D3DPTFILTERCAPS_MIPFPOINT)};
    const std::initializer_list<FlagName> addresses = {
        QOV_FLAG(D3DPTADDRESSCAPS_BORDER),        QOV_FLAG(D3DPTADDRESSCAPS_CLAMP),
        QOV_FLAG(D3DPTADDRESSCAPS_INDEPENDENTUV), QOV_FLAG(D3DPTADDRESSCAPS_MIRROR),
        QOV_FLAG(D3DPTADDRESSCAPS_MIRRORONCE),    QOV_FLAG(D3DPTADDRESSCAPS_WRAP)};
    dumpFlags(u"ZCmpCaps", c.ZCmpCaps, compares);
    dumpFlags(u"SrcBlendCaps", c.SrcBlendCaps, blends);
    dumpFlags(u"DestBlendCaps", c.DestBlendCaps, blends);
    dumpFlags(u"AlphaCmpCaps", c.AlphaCmpCaps, compares);
    dumpFlags(u"ShadeCaps", c.ShadeCaps,
              {QOV_FLAG(D3DPSHADECAPS_ALPHAGOURAUDBLEND), QOV_FLAG(D3DPSHADECAPS_COLORGOURAUDRGB),
               QOV_FLAG(D3DPSHADECAPS_FOGGOURAUD), QOV_FLAG(D3DPSHADECAPS_SPECULARGOURAUDRGB)});
    dumpFlags(
        u"TextureCaps", c.TextureCaps,
        {QOV_FLAG(D3DPTEXTURECAPS_ALPHA), QOV_FLAG(D3DPTEXTURECAPS_ALPHAPALETTE), QOV_FLAG(D3DPTEXTURECAPS_CUBEMAP),
         QOV_FLAG(D3DPTEXTURECAPS_CUBEMAP_POW2), QOV_FLAG(D3DPTEXTURECAPS_MIPCUBEMAP), QOV_FLAG(D3DPTEXTURECAPS_MIPMAP),
         QOV_FLAG(D3DPTEXTURECAPS_MIPVOLUMEMAP), QOV_FLAG(D3DPTEXTURECAPS_NONPOW2CONDITIONAL),
         QOV_FLAG(D3DPTEXTURECAPS_PERSPECTIVE), QOV_FLAG(D3DPTEXTURECAPS_POW2), QOV_FLAG(D3DPTEXTURECAPS_PROJECTED),
         QOV_FLAG(D3DPTEXTURECAPS_SQUAREONLY), QOV_FLAG(D3DPTEXTURECAPS_TEXREPEATNOTSCALEDBYSIZE),
         QOV_FLAG(D3DPTEXTURECAPS_VOLUMEMAP), QOV_FLAG(D3DPTEXTURECAPS_VOLUMEMAP_POW2)});
    dumpFlags(u"TextureFilterCaps", c.TextureFilterCaps, filters);
    dumpFlags(u"CubeTextureFilterCaps", c.CubeTextureFilterCaps, filters);
    dumpFlags(u"VolumeTextureFilterCaps", c.VolumeTextureFilterCaps, filters);
    dumpFlags(u"TextureAddressCaps", c.TextureAddressCaps, addresses);
    dumpFlags(u"VolumeTextureAddressCaps", c.VolumeTextureAddressCaps, addresses);
    dumpFlags(u"LineCaps", c.LineCaps,
              {QOV_FLAG(D3DLINECAPS_ALPHACMP), QOV_FLAG(D3DLINECAPS_BLEND), QOV_FLAG(D3DLINECAPS_FOG),
               QOV_FLAG(D3DLINECAPS_TEXTURE), QOV_FLAG(D3DLINECAPS_ZTEST)});
}

// The limits, the stencil, vertex-format and texture-operation capabilities and the shaders.
void dumpLimitAndShaderCaps(const plat::DeviceCaps& c) {
    dumpUnsigned(u"MaxTextureWidth", c.MaxTextureWidth);
    dumpUnsigned(u"MaxTextureHeight", c.MaxTextureHeight);
    dumpUnsigned(u"MaxVolumeExtent", c.MaxVolumeExtent);
    dumpUnsigned(u"MaxTextureRepeat", c.MaxTextureRepeat);
    dumpUnsigned(u"MaxTextureAspectRatio", c.MaxTextureAspectRatio);
    dumpUnsigned(u"MaxAnisotropy", c.MaxAnisotropy);
    dumpFloat(u"MaxVertexW", c.MaxVertexW);
    dumpFloat(u"GuardBandLeft", c.GuardBandLeft);
    dumpFloat(u"GuardBandTop", c.GuardBandTop);
    dumpFloat(u"GuardBandRight", c.GuardBandRight);
    dumpFloat(u"GuardBandBottom", c.GuardBandBottom);
    dumpFloat(u"ExtentsAdjust", c.ExtentsAdjust);
    dumpFlags(u"StencilCaps", c.StencilCaps,
              {QOV_FLAG(D3DSTENCILCAPS_DECR), QOV_FLAG(D3DSTENCILCAPS_DECRSAT), QOV_FLAG(D3DSTENCILCAPS_INCR),
               QOV_FLAG(D3DSTENCILCAPS_INCRSAT), QOV_FLAG(D3DSTENCILCAPS_INVERT), QOV_FLAG(D3DSTENCILCAPS_KEEP),
               QOV_FLAG(D3DSTENCILCAPS_REPLACE), QOV_FLAG(D3DSTENCILCAPS_ZERO)});
    dumpFlags(u"FVFCaps", c.FVFCaps, {QOV_FLAG(D3DFVFCAPS_DONOTSTRIPELEMENTS), QOV_FLAG(D3DFVFCAPS_PSIZE)});
    dumpUnsigned(u"FVFCaps&D3DFVFCAPS_TEXCOORDCOUNTMASK", c.FVFCaps & plat::D3DFVFCAPS_TEXCOORDCOUNTMASK);
    dumpFlags(u"TextureOpCaps", c.TextureOpCaps,
              {QOV_FLAG(D3DTEXOPCAPS_ADD),
               QOV_FLAG(D3DTEXOPCAPS_ADDSIGNED),
               QOV_FLAG(D3DTEXOPCAPS_ADDSIGNED2X),
               QOV_FLAG(D3DTEXOPCAPS_ADDSMOOTH),
               QOV_FLAG(D3DTEXOPCAPS_BLENDCURRENTALPHA),
               QOV_FLAG(D3DTEXOPCAPS_BLENDDIFFUSEALPHA),
               QOV_FLAG(D3DTEXOPCAPS_BLENDFACTORALPHA),
               QOV_FLAG(D3DTEXOPCAPS_BLENDTEXTUREALPHA),
               QOV_FLAG(D3DTEXOPCAPS_BLENDTEXTUREALPHAPM),
               QOV_FLAG(D3DTEXOPCAPS_BUMPENVMAP),
               QOV_FLAG(D3DTEXOPCAPS_BUMPENVMAPLUMINANCE),
               QOV_FLAG(D3DTEXOPCAPS_DISABLE),
               QOV_FLAG(D3DTEXOPCAPS_DOTPRODUCT3),
               QOV_FLAG(D3DTEXOPCAPS_LERP),
               QOV_FLAG(D3DTEXOPCAPS_MODULATE),
               QOV_FLAG(D3DTEXOPCAPS_MODULATE2X),
               QOV_FLAG(D3DTEXOPCAPS_MODULATE4X),
               QOV_FLAG(D3DTEXOPCAPS_MODULATEALPHA_ADDCOLOR),
               QOV_FLAG(D3DTEXOPCAPS_MODULATECOLOR_ADDALPHA),
               QOV_FLAG(D3DTEXOPCAPS_MODULATEINVALPHA_ADDCOLOR),
               QOV_FLAG(D3DTEXOPCAPS_MODULATEINVCOLOR_ADDALPHA),
               QOV_FLAG(D3DTEXOPCAPS_MULTIPLYADD),
               QOV_FLAG(D3DTEXOPCAPS_PREMODULATE),
               QOV_FLAG(D3DTEXOPCAPS_SELECTARG1),
               QOV_FLAG(D3DTEXOPCAPS_SELECTARG2),
               QOV_FLAG(D3DTEXOPCAPS_SUBTRACT)});
    dumpUnsigned(u"MaxTextureBlendStages", c.MaxTextureBlendStages);
    dumpUnsigned(u"MaxSimultaneousTextures", c.MaxSimultaneousTextures);
    dumpFlags(u"VertexProcessingCaps", c.VertexProcessingCaps,
              {QOV_FLAG(D3DVTXPCAPS_DIRECTIONALLIGHTS), QOV_FLAG(D3DVTXPCAPS_LOCALVIEWER),
               QOV_FLAG(D3DVTXPCAPS_MATERIALSOURCE7), QOV_FLAG(D3DVTXPCAPS_POSITIONALLIGHTS),
               QOV_FLAG(D3DVTXPCAPS_TEXGEN), QOV_FLAG(D3DVTXPCAPS_TWEENING)});
    dumpUnsigned(u"MaxActiveLights", c.MaxActiveLights);
    dumpUnsigned(u"MaxUserClipPlanes", c.MaxUserClipPlanes);
    dumpUnsigned(u"MaxVertexBlendMatrices", c.MaxVertexBlendMatrices);
    dumpUnsigned(u"MaxVertexBlendMatrixIndex", c.MaxVertexBlendMatrixIndex);
    dumpFloat(u"MaxPointSize", c.MaxPointSize);
    dumpUnsigned(u"MaxPrimitiveCount", c.MaxPrimitiveCount);
    dumpUnsigned(u"MaxVertexIndex", c.MaxVertexIndex);
    dumpUnsigned(u"MaxStreams", c.MaxStreams);
    dumpUnsigned(u"MaxStreamStride", c.MaxStreamStride);
    dumpHex(u"VertexShaderVersion", c.VertexShaderVersion);
    dumpUnsigned(u"MaxVertexShaderConst", c.MaxVertexShaderConst);
    dumpHex(u"PixelShaderVersion", c.PixelShaderVersion);
    dumpFloat(u"PixelShader1xMaxValue", c.PixelShader1xMaxValue);
}

} // namespace

WString QovGraphics::getFormatName(plat::D3DFORMAT format) {
    for (const FormatName& entry : kFormatNames)
        if (entry.format == format) return entry.name;
    return formatString(u"unknown(%d)", static_cast<int32_t>(format));
}

int32_t QovGraphics::D3DFORMAT2bits(plat::D3DFORMAT format) {
    switch (format) {
    case plat::D3DFMT_A8R8G8B8:
    case plat::D3DFMT_X8R8G8B8:
    case plat::D3DFMT_A2B10G10R10:
        return 32;
    case plat::D3DFMT_R5G6B5:
    case plat::D3DFMT_X1R5G5B5:
    case plat::D3DFMT_A1R5G5B5:
    case plat::D3DFMT_A4R4G4B4:
    case plat::D3DFMT_A8R3G3B2:
    case plat::D3DFMT_X4R4G4B4:
        return 16;
    default:
        QOV_LOG(u"Unhandled pixel format: %s", getFormatName(format));
        return 0;
    }
}

void QovGraphics::dumpAdapterInfo() {
    plat::AdapterIdentifier id;
    dxD3D->getAdapterIdentifier(plat::D3DADAPTER_DEFAULT, 0, id);
    const uint32_t product = id.DriverVersionHighPart >> 16, version = id.DriverVersionHighPart & 0xFFFF;
    const uint32_t subVersion = id.DriverVersionLowPart >> 16, build = id.DriverVersionLowPart & 0xFFFF;
    QOV_LOG(u"Adapter information:");
    QOV_LOG(u"%s: %s", WString(u"Driver"), textOf(id.Driver, sizeof id.Driver));
    QOV_LOG(u"%s: %s", WString(u"Description"), textOf(id.Description, sizeof id.Description));
    QOV_LOG(u"%s: Product(0x%04x), Version(0x%04x), SubVersion(0x%04x), Build(0x%04x)", WString(u"DriverVersion (hex)"),
            product, version, subVersion, build);
    QOV_LOG(u"%s: Product(%d), Version(%d), SubVersion(%d), Build(%d)", WString(u"DriverVersion (decimal)"), product,
            version, subVersion, build);
    QOV_LOG(u"%s: 0x%lx", WString(u"VendorId"), id.VendorId);
    QOV_LOG(u"%s: 0x%lx", WString(u"DeviceId"), id.DeviceId);
    QOV_LOG(u"%s: 0x%lx", WString(u"SubSysId"), id.SubSysId);
    QOV_LOG(u"%s: 0x%lx", WString(u"Revision"), id.Revision);
    const plat::Guid& g = id.DeviceIdentifier;
    QOV_LOG(u"%s: %08lx-%04x-%04x-%02x%02x%02x%02x%02x%02x%02x%02x", WString(u"DeviceIdentifier"), g.Data1, g.Data2,
            g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    QOV_LOG(u"WHQLLevel: 0x%lx", id.WHQLLevel);
}

void QovGraphics::dumpDeviceCaps() {
    dumpDeviceAndPrimitiveCaps(caps);
    dumpBlendAndTextureCaps(caps);
    dumpLimitAndShaderCaps(caps);
}
