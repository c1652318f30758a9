// PLACEHOLDER, to be replaced by the graphics device of the rendering issue. It owns no
// device and no settings; it has only what the engine's start-up, configuration save and
// fatal error report call, each doing what the real service does while it has no device.
#pragma once

#include "core/WString.h"

class QovBase;

class QovGraphics {
public:
    QovGraphics() = default;
    virtual ~QovGraphics() = default;

    // Without a device there is no back buffer to save.
    void saveScreenshot(QovBase* overlay, const WString& path) {
        (void)overlay;
        (void)path;
    }
    // Without a device there is nothing to reset: the reset fails.
    bool restorePresentation(bool reset) {
        (void)reset;
        return false;
    }
    // Without a device there is nothing to release.
    void releaseDevice() {}
    // Holds no settings, so writes none.
    void writeConfiguration() {}

    bool bFullScreen = false;
};
