// The engine's answer to what the screens ask: its current-context slot and the frame time.
#pragma once

#include "screen/ScreenEngine.h"

class Qov;

class QovScreenEngine : public ScreenEngine {
public:
    explicit QovScreenEngine(Qov& engine) : engine_(engine) {}

    QovBase*& currentContext() override;
    double frameTime() override;

private:
    Qov& engine_;
};
