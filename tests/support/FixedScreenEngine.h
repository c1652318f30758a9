#pragma once
// A screen engine for tests that run screens or a session's frames themselves: it holds the
// current screen and reports a fixed frame time, which a test may change between frames.

#include "screen/ScreenEngine.h"

class FixedScreenEngine : public ScreenEngine {
public:
    explicit FixedScreenEngine(double frameTime = 0.05) : step(frameTime) {}
    QovBase*& currentContext() override { return current_; }
    double frameTime() override { return step; }

    double step;

private:
    QovBase* current_ = nullptr;
};
