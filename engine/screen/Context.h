// The base of every screen: an object tree with its own clock, time scale and camera, the
// pointer in its own coordinates, an optional underlay and overlay drawn around it, a clear
// colour, and the flags by which the screen manager decides when to pop and delete it.
#pragma once

#include <cstdint>

#include "math/V3.h"
#include "object/QovBase.h"

class Camera;

class Context : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Creates the context's own camera.
    Context();
    // Deletes the camera; the children go with QovBase. Underlay, overlay and pointer belong
    // to whoever set them.
    ~Context() override;

    // One frame: the underlay, then this context's clock, camera, pointer and contents, then
    // the overlay. The arguments are ignored: the clock takes the engine's frame time (with
    // the debug time keys), limited to the engine's maximum frame time, times timeScale.
    void tick(double time, double dt) override;
    // The underlay, then (cleared when clearColour is not 0) this context's contents seen
    // through its camera, then the overlay. The device's view transform is kept.
    void render() override;

    // The entries through which the screen manager, and the engine for the manager and the
    // console, tick and draw a context.
    virtual void managedTick(double time, double dt);
    virtual void managedRender();
    // The screen manager's notifications: `first` only on the first activation; `popped`
    // when the context left the stack rather than being covered.
    virtual void onActivate(bool first);
    virtual void onDeactivate(bool popped);
    // The user asked to close the program's window while this screen is on the stack: true
    // lets it close; a screen with unsaved work asks the user first and answers false.
    virtual bool mayCloseWindow() { return true; }
    // The program is ending without asking (a shutdown signal: a logout, a kill): a screen with
    // unsaved work keeps it where it replaces nothing, to be found again at the next start.
    virtual void keepUnsavedWorkAtShutdown() {}
    // The screen's own logic and drawing, with the engine's current context set to this one.
    // The base ticks (state machine, children) and draws the object tree; overrides that
    // still want that call the base.
    virtual void tickContents(double time, double dt);
    virtual void renderContents();

    // previousMouse = mouse; mouse = the input's pointer seen through the camera at depth 0;
    // mouseDelta = their difference. Needs the camera.
    void updateMouse();
    // A point given in `other`'s coordinates, in this context's. Needs both cameras.
    V3 transformPointFrom(Context* other, V3 point);

    bool closing = false;
    bool deleteOnPop = false;
    bool closeOnEscape = true;
    bool closeOnFire = false;
    bool confirmOnEscape = false;
    bool showMousePointer = true;
    bool hideFrameRate = false;
    double endTime = 0.0;     // not 0: closing is set once the clock passes it
    uint32_t clearColour = 0; // ARGB; 0 clears nothing (opaque black is 0xff000000)
    Context* underlay = nullptr;
    Context* overlay = nullptr;
    QovBase* pointer = nullptr; // a custom mouse pointer the manager draws instead of its own
    double time = 0.0;
    double dt = 0.0;
    double timeScale = 1.0;
    V3 mouse;
    V3 previousMouse;
    V3 mouseDelta;
    Camera* camera = nullptr; // owned
    bool firstActivation = true;
};
