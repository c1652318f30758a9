// The screen base: its clock, its camera and pointer, and the order in which underlay,
// contents and overlay tick and draw.
#include "screen/Context.h"

#include <algorithm>

#include "base/Fatal.h"
#include "camera/Camera.h"
#include "core/Qov.h"
#include "graphics/QovGraphics.h"
#include "input/QovInput.h"
#include "plat/Graphics.h"
#include "plat/GraphicsEnums.h"
#include "render/device/RenderDevice.h"

QOV_RUNTIME_CLASS(Context, QovBase, &qovFactory<Context>)

namespace {

// While a context runs it is the engine's current context, and its camera is the one by
// which renderables decide whether they are on screen and where the pointer is. Both are put
// back when the scope ends, also when a fatal error leaves it in a test.
class CurrentContextScope {
public:
    explicit CurrentContextScope(Context* context)
        : previous_(qov->pCurrentContext), previousCamera_(render_device::camera()) {
        qov->pCurrentContext = context;
        render_device::publishCamera(context->camera);
    }
    ~CurrentContextScope() {
        if (qov) qov->pCurrentContext = previous_;
        render_device::publishCamera(previousCamera_);
    }
    CurrentContextScope(const CurrentContextScope&) = delete;
    CurrentContextScope& operator=(const CurrentContextScope&) = delete;

private:
    QovBase* previous_;
    Camera* previousCamera_;
};

} // namespace

Context::Context() : camera(new Camera()) {}

Context::~Context() {
    delete camera;
    camera = nullptr;
}

void Context::tick(double /*time*/, double /*dt*/) {
    QOV_ASSERT(qov);
    if (underlay) underlay->tick(time, dt);
    {
        CurrentContextScope current(this);
        const double frameTime = std::min(qov->getFrameDelta(), qov->maxFrameDelta);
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
    QOV_ASSERT(qov);
    if (underlay) underlay->render();
    {
        CurrentContextScope current(this);
        if (clearColour != 0 && qov->pQovGraphics) qov->pQovGraphics->clear(clearColour);
        float savedView[16];
        plat::GraphicsDevice* const target = render_device::device();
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
    const V3 screenPoint = qov && qov->pQovInput ? qov->pQovInput->mousePos : V3();
    previousMouse = mouse;
    mouse = camera->screenToWorld(screenPoint.x, screenPoint.y, 0.0f);
    mouseDelta = V3(mouse.x - previousMouse.x, mouse.y - previousMouse.y, mouse.z - previousMouse.z);
}

V3 Context::transformPointFrom(Context* other, V3 point) {
    QOV_ASSERT(other && other->camera && camera);
    const V3 screen = other->camera->worldToScreen(point.x, point.y, point.z);
    return camera->screenToWorld(screen.x, screen.y, screen.z);
}
