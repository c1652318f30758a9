// What the screens read of the engine: the slot that names the context running now, and the
// frame time every screen's clock advances by. The engine installs one while it lives.
#pragma once

class QovBase;

class ScreenEngine {
public:
    virtual ~ScreenEngine() = default;

    // The engine's current context (null: none runs), read and written.
    virtual QovBase*& currentContext() = 0;
    // The frame time, capped at the engine's largest frame step.
    virtual double frameTime() = 0;

    // Null while no engine is installed.
    static ScreenEngine* installed();
    static void install(ScreenEngine* engine);
};
