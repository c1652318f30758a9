// The names of the result codes that the platform's graphics and input backends return.
#include "base/ResultName.h"

#include "base/Format.h"

namespace {

struct ResultName {
    uint32_t code;
    const char16_t* name;
};

// The result codes that the platform's graphics and input backends return.
constexpr ResultName kResultNames[] = {
    {0x88760868u, u"D3DERR_DEVICELOST"},       {0x88760869u, u"D3DERR_DEVICENOTRESET"},
    {0x8876086Au, u"D3DERR_NOTAVAILABLE"},     {0x8876086Cu, u"D3DERR_INVALIDCALL"},
    {0x8876017Cu, u"D3DERR_OUTOFVIDEOMEMORY"}, {0x80004005u, u"E_FAIL"},
    {0x8007000Eu, u"E_OUTOFMEMORY"},           {0x80070057u, u"E_INVALIDARG"},
    {0x80070005u, u"E_ACCESSDENIED"},          {0x8007000Cu, u"DIERR_NOTACQUIRED"},
    {0x80070015u, u"DIERR_NOTINITIALIZED"},    {0x8007001Eu, u"DIERR_INPUTLOST"},
    {0x80040154u, u"DIERR_DEVICENOTREG"},
};

} // namespace

WString resultCodeName(int32_t hr) {
    if (hr >= 0) return u"S_OK";
    const uint32_t code = static_cast<uint32_t>(hr);
    const char16_t* name = u"Unknown";
    for (const ResultName& entry : kResultNames)
        if (entry.code == code) name = entry.name;
    return formatString(u"%s (0x%08x)", name, code);
}
