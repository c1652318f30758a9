#pragma once
// A screen engine for tests that run a session's frames themselves: it holds the current
// screen and reports one fixed frame time.

#include "screen/ScreenEngine.h"

class FixedStepScreens : public ScreenEngine {
public:
    explicit FixedStepScreens(double frameTime) : frameTime_(frameTime) {}
    QovBase*& currentContext() override { return current_; }
    double frameTime() override { return frameTime_; }

private:
    QovBase* current_ = nullptr;
    double frameTime_;
};
