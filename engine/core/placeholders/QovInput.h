// PLACEHOLDER, to be replaced by the input service of the input issue. It reads its section
// of the user configuration exactly as the real service's constructor does (so the saved
// file is complete) and nothing else: no devices, no state, no log lines.
#pragma once

class QovInput {
public:
    QovInput();
    virtual ~QovInput() = default;

    bool bTrackKeyboard = false;
    bool bTrackJoystick = false;
    double joystickDeadZone = 0.0;
    double repeatRate = 0.0;
    double repeatDelay = 0.0;
};
