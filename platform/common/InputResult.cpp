// Names of the input result codes, as the engine's error and log texts print them.
#include "plat/Input.h"

namespace plat {

const char16_t* inputResultName(InputResult result) {
    switch (result) {
    case DI_OK:
        return u"DI_OK";
    case DI_NOEFFECT:
        return u"DI_NOEFFECT";
    case DIERR_UNSUPPORTED:
        return u"DIERR_UNSUPPORTED";
    case DIERR_NOINTERFACE:
        return u"DIERR_NOINTERFACE";
    case DIERR_GENERIC:
        return u"DIERR_GENERIC";
    case DIERR_DEVICENOTREG:
        return u"DIERR_DEVICENOTREG";
    case DIERR_UNPLUGGED:
        return u"DIERR_UNPLUGGED";
    case DIERR_NOTFOUND:
        return u"DIERR_NOTFOUND";
    case DIERR_OTHERAPPHASPRIO:
        return u"DIERR_OTHERAPPHASPRIO";
    case DIERR_NOTACQUIRED:
        return u"DIERR_NOTACQUIRED";
    case DIERR_OUTOFMEMORY:
        return u"DIERR_OUTOFMEMORY";
    case DIERR_NOTINITIALIZED:
        return u"DIERR_NOTINITIALIZED";
    case DIERR_INPUTLOST:
        return u"DIERR_INPUTLOST";
    case DIERR_INVALIDPARAM:
        return u"DIERR_INVALIDPARAM";
    case DIERR_ACQUIRED:
        return u"DIERR_ACQUIRED";
    default:
        return nullptr;
    }
}

} // namespace plat
