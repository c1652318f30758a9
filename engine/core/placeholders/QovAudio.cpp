// PLACEHOLDER audio device: its configuration keys only.
#include "core/placeholders/QovAudio.h"

#include "core/ConfigKeys.h"
#include "core/Qov.h"

QovAudio::QovAudio() {
    MemoryIniFile& config = *qov->pConfig;
    bNoAudio = configBool(config, u"QovAudio", u"bNoAudio", false);
    frequency = 22050;
    frequency = configInt(config, u"QovAudio", u"frequency", frequency);
    configInt(config, u"QovAudio", u"channels", 32);
}
