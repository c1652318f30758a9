// PLACEHOLDER input service: its configuration keys only.
#include "core/placeholders/QovInput.h"

#include "core/ConfigKeys.h"
#include "core/Qov.h"

QovInput::QovInput() {
    MemoryIniFile& config = *qov->pConfig;
    bTrackKeyboard = configBool(config, u"QovInput", u"bTrackKeyboard", true);
    bTrackJoystick = configBool(config, u"QovInput", u"bTrackJoystick", true);
    joystickDeadZone = configDouble(config, u"QovInput", u"joystickDeadZone", 0.2);
    repeatRate = configDouble(config, u"QovInput", u"repeatRate", 0.1);
    repeatDelay = configDouble(config, u"QovInput", u"repeatDelay", 0.25);
}
