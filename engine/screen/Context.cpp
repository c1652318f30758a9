// The screen base: its clock, its camera and pointer, and the order in which underlay,
// contents and overlay tick and draw.
#include "screen/Context.h"

#include "base/Fatal.h"
#include "camera/Camera.h"
#include "plat/Graphics.h"
#include "plat/GraphicsEnums.h"
#include "render/device/RenderDevice.h"
#include "screen/ScreenEngine.h"

QOV_RUNTIME_CLASS(Context, QovBase, &qovFactory<Context>)

namespace {

// While a context runs it is the engine's current context, and its camera is the one by
// which renderables decide whether they are on screen and where the pointer is. Both are put
// back when the scope ends, also when a fatal error leaves it in a test.
class CurrentContextScope {
public:
    explicit CurrentContextScope(Context* context)
        : slot_(ScreenEngine::installed()->currentContext()), previous_(slot_), camera_(context->camera) {
        slot_ = context;
    }
    ~CurrentContextScope() { slot_ = previous_; }
    CurrentContextScope(const CurrentContextScope&) = delete;
    CurrentContextScope& operator=(const CurrentContextScope&) = delete;

private:
    QovBase*& slot_;
    QovBase* previous_;
    render_device::PublishedCameraScope camera_;
};

} // namespace

Context::Context() : camera(new Camera()) {}

Context::~Context() {
    delete camera;
    camera = nullptr;
}

void Context::tick(double /*time*/, double /*dt*/) {
    QOV_ASSERT(ScreenEngine::installed());
    if (underlay) underlay->tick(time, dt);
    {
        CurrentContextScope current(this);
        const double frameTime = ScreenEngine::installed()->frameTime();
        dt = frameTime * timeScale;
        time += dt;
        if (endTime != 0.0 && time > endTime) closing = true;
        if (camera) {
            camera->tick(time, dt);
            updateMouse();
        }
        tickContents(time, dt);
        if (camera) camera->postTick(time, dt);
    }
    if (overlay) overlay->tick(time, dt);
}

void Context::render() {
    QOV_ASSERT(ScreenEngine::installed());
    if (underlay) underlay->render();
    {
        CurrentContextScope current(this);
        plat::GraphicsDevice* const target = render_device::device();
        // A screenshot's opacity pass measures what is drawn: a clear adds none (its red channel
        // would otherwise count as opacity and brighten the screen's colours in the picture).
        const bool maskPass = render_device::settings().bAlphaMaskPass;
        if (clearColour != 0 && target)
            target->clear(plat::D3DCLEAR_TARGET, maskPass ? 0xFF000000u : clearColour, 1.0f, 0);
        float savedView[16];
        const bool viewSaved = target && target->getTransform(plat::D3DTS_VIEW, savedView) == plat::D3D_OK;
        if (camera) camera->render();
        renderContents();
        if (viewSaved) target->setTransform(plat::D3DTS_VIEW, savedView);
    }
    if (overlay) overlay->render();
}

void Context::managedTick(double time, double dt) { tick(time, dt); }

void Context::managedRender() { render(); }

void Context::onActivate(bool /*first*/) {}

void Context::onDeactivate(bool /*popped*/) {}

void Context::tickContents(double time, double dt) { QovBase::tick(time, dt); }

void Context::renderContents() { QovBase::render(); }

void Context::updateMouse() {
    QOV_ASSERT(camera);
    V3 screenPoint;
    render_device::pointerPosition(screenPoint);
    previousMouse = mouse;
    mouse = camera->screenToWorld(screenPoint.x, screenPoint.y, 0.0f);
    mouseDelta = V3(mouse.x - previousMouse.x, mouse.y - previousMouse.y, mouse.z - previousMouse.z);
}

V3 Context::transformPointFrom(Context* other, V3 point) {
    QOV_ASSERT(other && other->camera && camera);
    const V3 screen = other->camera->worldToScreen(point.x, point.y, point.z);
    return camera->screenToWorld(screen.x, screen.y, screen.z);
}
