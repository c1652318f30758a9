// The camera every screen owns: an eye and a look-at point in the world from which it derives
// the view each frame, sets the perspective projection and view transforms before the
// screen's contents draw, and maps points between the 800 x 480 virtual screen (y up) and the
// world at any depth. At its construction values it shows exactly one world unit per screen
// unit on the plane z = 0, with the world origin in the centre of the screen.
#pragma once

#include "math/V3.h"
#include "object/QovBase.h"

class Camera : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Looks from (0, 0, -W/2) at the origin; the view is derived at once.
    Camera();
    ~Camera() override;

    // Derives viewEye and viewTarget from position and target: cut to whole units with
    // bPixelSnap, then moved by the texel alignment. Ticks no children and no state machine;
    // time and dt are not used.
    void tick(double time, double dt) override;
    // Sets the device's projection and view transforms (through the published
    // CameraDisplay). Draws nothing and renders no children.
    void render() override;
    // Runs after the screen's contents have ticked; subclasses that ease the camera use it.
    virtual void postTick(double time, double dt);

    // The world rectangle visible on the plane at depth z, from the raw position and target:
    // rect[0..3] = left, top, right, bottom. Returns rect.
    float* getViewRect(float* rect, float z) const;
    // The world point at depth z that shows at virtual-screen point (x, y).
    V3 screenToWorld(float x, float y, float z) const;
    // The virtual-screen point (x', y', z) of the world point (x, y, z). A point at the eye's
    // depth divides by zero and yields infinities.
    V3 worldToScreen(float x, float y, float z) const;

    V3 position;
    V3 target;
    float aspectRatio;
    float roll = 0.0f;
    bool bPixelSnap = true;
    V3 viewEye;
    V3 viewTarget;

private:
    // The mappings' shared values: the world point (a, b) at the screen's (0, 0) corner and
    // the scale k at depth z.
    void mappingAt(float z, float& a, float& b, float& k) const;
};
