// Renderables: the transform chain, bounds, culling, hit and collision tests, point mapping
// and the draw with its debug overlays.
#include "render/Renderable.h"

#include <cmath>
#include <cstring>

#include "base/Fatal.h"
#include "camera/Camera.h"
#include "property/PropertyContainer.h"
#include "property/PropertyFloat.h"
#include "property/PropertyPointer.h"
#include "property/PropertyUColor.h"
#include "render/Skin.h"
#include "render/VertexBuffer.h"
#include "render/device/RenderDevice.h"
#include "wire/Packet.h"

QOV_RUNTIME_CLASS(Renderable, QovBase, qovFactory<Renderable>)

const Matrix4 Renderable::kIdentityXform = Matrix4::identity();

namespace {

PropertyContainer* vectorContainer(const WString& name, V3& v, PropertyRange range = kLevelNumberRange) {
    auto* container = new PropertyContainer(name, 0);
    container->addChild(new PropertyFloat(u"x", 0, &v.x, range));
    container->addChild(new PropertyFloat(u"y", 0, &v.y, range));
    container->addChild(new PropertyFloat(u"z", 0, &v.z, range));
    return container;
}

bool within(const V3& centre, float radius, float x, float y, float z) {
    return centre.isWithinDistance(V3(x, y, z), radius);
}

} // namespace

Renderable::Renderable() = default;

Renderable::~Renderable() {
    if (bOwnsSkin && pSkin) {
        Skin* skin = pSkin;
        pSkin = nullptr;
        skin->destroy();
    }
}

void Renderable::setPosition(float x, float y, float z) {
    position = V3(x, y, z);
    updateVisuals();
}

void Renderable::setScale(float x, float y, float z) {
    scale = V3(x, y, z);
    updateVisuals();
}

void Renderable::setSkin(Skin* skin) {
    if (skin == pSkin) return;
    pSkin = skin;
    updateVisuals();
}

void Renderable::setScaleXY(float s) {
    scale.x = scale.y = s;
    updateVisuals();
}

void Renderable::setPostScale(float x, float y, float z) {
    postScale = V3(x, y, z);
    updateVisuals();
}

V3* Renderable::getPostScale() { return &postScale; }

Renderable::ExtraXforms& Renderable::extraXforms() {
    if (!extraXforms_) extraXforms_ = std::make_unique<ExtraXforms>();
    return *extraXforms_;
}

void Renderable::storePreXform(const Matrix4& matrix) {
    // An identity with a zero of either sign is kept: copied into the transform, it would show.
    bPreXform_ = std::memcmp(&matrix, &kIdentityXform, sizeof(Matrix4)) != 0;
    if (bPreXform_) extraXforms().pre = matrix;
}

void Renderable::storePostXform(const Matrix4& matrix) {
    bPostXform_ = !matrixIsIdentity(matrix);
    if (bPostXform_) extraXforms().post = matrix;
}

void Renderable::setPreXform(const Matrix4* matrix) {
    storePreXform(*matrix);
    updateVisuals();
}

void Renderable::setPostXform(const Matrix4* matrix) {
    storePostXform(*matrix);
    updateVisuals();
}

void Renderable::setup(Skin* skin, const V3* pos, const V3* rot, const V3* scl, const Matrix4* pre,
                       const Matrix4* post) {
    if (skin) pSkin = skin;
    if (pos) position = *pos;
    if (rot) rotation = *rot;
    if (scl) scale = *scl;
    if (pre) storePreXform(*pre);
    if (post) storePostXform(*post);
    updateVisuals();
}

void Renderable::updateVisuals() {
    if (FrameStats* stats = render_device::frameStats()) ++stats->visualUpdates;
    if (RenderDevice::installed()) updateFrame = render_device::frameNumber();
    calcXform();
    calcBoundingSphere();
}

namespace {

// matrix * step, the step made by `build`; a matrix that is still the identity becomes the step
// itself (the product would differ at most in the sign of a zero entry). The step is built in
// place there: copying a matrix just written entry by entry would stall on every row.
template <class Build> void multiplyInto(Matrix4& matrix, Build build) {
    if (matrixIsIdentity(matrix)) {
        build(matrix);
        return;
    }
    Matrix4 step;
    build(step);
    matrixMultiply(matrix, matrix, step);
}

} // namespace

void Renderable::applyLocalTransform(Matrix4& matrix) {
    V3 s = scale;
    bool scaled = true;
    if (scaleMode == 2) {
        const render_device::Settings& settings = render_device::settings();
        s = V3(s.x * settings.renderScale[0], s.y * settings.renderScale[1], s.z * settings.renderScale[2]);
    } else if (scaleMode == 1) {
        const render_device::Settings& settings = render_device::settings();
        s.y *= settings.screenAspect / settings.viewportAspect;
    } else {
        scaled = !(s.x == 1.0f && s.y == 1.0f && s.z == 1.0f);
    }
    if (scaled) multiplyInto(matrix, [&](Matrix4& step) { matrixScaling(step, s.x, s.y, s.z); });
    if (rotation.x != 0.0f || rotation.y != 0.0f || rotation.z != 0.0f)
        multiplyInto(matrix, [&](Matrix4& step) { matrixRotationYawPitchRoll(step, rotation.y, rotation.x, rotation.z); });
    if (postScale.x != 1.0f || postScale.y != 1.0f || postScale.z != 1.0f)
        multiplyInto(matrix, [&](Matrix4& step) { matrixScaling(step, postScale.x, postScale.y, postScale.z); });
    matrix.m[3][0] += position.x;
    matrix.m[3][1] += position.y;
    matrix.m[3][2] += position.z;
}

void Renderable::calcXform() {
    if (bPreXform_)
        xform = extraXforms_->pre;
    else
        xform = Matrix4::identity();
    if (pSkin) pSkin->applyOrigin(xform);
    applyLocalTransform(xform);
    // Most objects have no post-transform (the product would differ at most in the sign of a
    // zero entry).
    if (bPostXform_) matrixMultiply(xform, xform, extraXforms_->post);
    if (bHasInvXform) {
        if (FrameStats* stats = render_device::frameStats()) ++stats->xformUpdates;
        if (!matrixInverse(extraXforms().inverse, nullptr, xform)) QOV_ERROR(u"Matrix inversion failed.");
    }
}

void Renderable::calcBoundingSphere() {
    if (bSkipVisibility) return;
    if (!pSkin) {
        v3TransformCoord(boundsCentre, V3(), xform);
        boundsRadius = 0.0f;
        return;
    }
    v3TransformCoord(boundsCentre, pSkin->centre, xform);
    V3 corner;
    pSkin->getSizeCorner(&corner);
    v3TransformCoord(corner, corner, xform);
    boundsRadius = boundsCentre.distanceTo(corner);
}

void Renderable::updateVisibility() {
    if (bSkipVisibility) {
        bVisible = true;
        return;
    }
    const Camera* camera = render_device::camera();
    if (!camera) {
        bVisible = true;
        return;
    }
    const float dz = boundsCentre.z - camera->viewEye.z;
    const float cx = camera->viewTarget.x, cy = camera->viewTarget.y, k = camera->aspectRatio;
    const float x = boundsCentre.x, y = boundsCentre.y, r = boundsRadius;
    bVisible = !(cx - dz > x + r || x - r > cx + dz || y - r > cy + k * dz || cy - k * dz > y + r);
}

bool Renderable::isPointInside(float x, float y, float z) {
    if (!pSkin) return false;
    V3 local;
    world2local(&local, x, y, z);
    return pSkin->isPointInside(local.x, local.y, local.z);
}

bool Renderable::isPointInsideBounds(float x, float y, float z, float factor) {
    QOV_ASSERT(!bSkipVisibility);
    return within(boundsCentre, boundsRadius * factor, x, y, z);
}

bool Renderable::isPointInsideCollisionBounds(float x, float y, float z) {
    QOV_ASSERT(!bSkipVisibility);
    return within(boundsCentre, boundsRadius * collisionSensitivity, x, y, z);
}

bool Renderable::collide(Renderable* other) {
    if (FrameStats* stats = render_device::frameStats()) ++stats->collisionTests;
    QOV_ASSERT_TEXT(!bSkipVisibility && !other->bSkipVisibility, u"!bSkipVisibility && !other->bSkipVisibility");
    const float reach = boundsRadius * collisionSensitivity + other->boundsRadius * other->collisionSensitivity;
    return boundsCentre.isWithinDistance(other->boundsCentre, reach);
}

V3* Renderable::local2world(V3* out, float x, float y, float z) {
    V3 p(x, y, z);
    if (pSkin) pSkin->warpPoint(&p, x, y, z);
    v3TransformCoord(*out, p, xform);
    return out;
}

V3* Renderable::world2local(V3* out, float x, float y, float z) {
    QOV_ASSERT(bHasInvXform);
    V3 p;
    v3TransformCoord(p, V3(x, y, z), invXform());
    if (pSkin)
        pSkin->unwarpPoint(out, p.x, p.y, p.z);
    else
        *out = p;
    return out;
}

bool Renderable::isMouseInside() {
    if (bSkipVisibility || !bHasInvXform) return false;
    // The pointer as the screen that holds the object sees it: picking runs after the screens
    // ticked, when no screen's camera is current any more.
    V3 mouse;
    if (!render_device::contextPointer(this, mouse)) return false;
    return isPointInside(mouse.x, mouse.y, mouse.z);
}

void Renderable::netSerialize(Packet* packet) {
    // The skin pointer is described only while the skin is not the object's own.
    if (bOwnsSkin != netTreeOwnsSkin_) {
        invalidateNetTree();
        netTreeOwnsSkin_ = bOwnsSkin;
    }
    QovBase::netSerialize(packet);
    if (!packet->isWriting()) updateVisuals();
}

void Renderable::addPropertiesTo(PropertyContainer* container) {
    QovBase::addPropertiesTo(container);
    container->addChild(new PropertyFloat(u"collisionSensitivity", 0, &collisionSensitivity, kCollisionSensitivityRange));
    container->addChild(vectorContainer(u"position", position));
    container->addChild(vectorContainer(u"rotation", rotation));
    container->addChild(vectorContainer(u"scale", scale, kScaleRange));
    container->addChild(new PropertyUColor(u"color", 0, &color));
    // An owned skin is part of the object, not a resource: it is never saved, sent or edited.
    if (!bOwnsSkin) container->addChild(new PropertyPointer(u"pSkin", Property::RESOURCE, &pSkin, &Skin::classRecord));
}

void Renderable::applyColorStages() {
    if (render_device::settings().bAlphaMaskPass) return;
    plat::GraphicsDevice* device = render_device::device();
    if (!device) return;
    device->setTextureStageState(0, plat::D3DTSS_COLOROP,
                                 (color & 0xFFFFFFu) == 0xFFFFFFu ? plat::D3DTOP_SELECTARG1 : plat::D3DTOP_MODULATE);
    device->setTextureStageState(0, plat::D3DTSS_ALPHAOP,
                                 (color >> 24) == 0xFFu ? plat::D3DTOP_SELECTARG1 : plat::D3DTOP_MODULATE);
}

void Renderable::render() {
    if (bHidden) return;
    updateVisibility();
    FrameStats* stats = render_device::frameStats();
    if (stats) ++stats->renderCalls;
    if (!bVisible) return;
    if (stats) ++stats->renderablesDrawn;
    applyColorStages();

    const int32_t savedFlags = render_device::debugFlags();
    int32_t flags = savedFlags;
    if ((flags & DEBUG_MARK_UPDATED) && updateFrame == render_device::frameNumber()) flags |= DEBUG_HIGHLIGHT;
    if (render_device::debugFeaturesOn()) {
        if (render_device::hoverObject() == this) flags |= DEBUG_COLLISION_CIRCLE | DEBUG_HIGHLIGHT;
        if (render_device::focusObject() == this) flags |= DEBUG_OUTLINE;
    }
    render_device::setDebugFlags(flags);

    if (plat::GraphicsDevice* device = render_device::device()) device->setTransform(plat::D3DTS_WORLD, &xform.m[0][0]);
    if (pSkin) pSkin->draw(this);
    if (!bSkipVisibility) drawDebugCircles(flags);

    render_device::setDebugFlags(savedFlags);
}

void Renderable::drawDebugCircles(int32_t flags) {
    if (!(flags & (DEBUG_COLLISION_CIRCLE | DEBUG_BOUNDS_CIRCLE))) return;
    plat::GraphicsDevice* device = render_device::device();
    if (device) {
        const Matrix4 identity = Matrix4::identity();
        device->setTransform(plat::D3DTS_WORLD, &identity.m[0][0]);
    }
    const float z = position.z;
    const uint32_t halfAlpha = ((color >> 24) / 2) << 24;
    // The designed constant is 6.28, not two pi.
    const float step = 6.28f / 64.0f;
    if (flags & DEBUG_COLLISION_CIRCLE) {
        VertexBuffer circle(64);
        const float r = boundsRadius * collisionSensitivity;
        for (int i = 0; i < 64; ++i) {
            const float a = float(i + 1) * step;
            circle.vertexArray[i] = Vertex{
                boundsCentre.x + std::cos(a) * r, boundsCentre.y + std::sin(a) * r, z, 0x00FF0000u | halfAlpha, 0, 0};
        }
        circle.upload();
        circle.draw(nullptr, PRIMITIVE_LINELIST, 0, -1);
    }
    if (flags & DEBUG_BOUNDS_CIRCLE) {
        VertexBuffer circle(68);
        const uint32_t c = (color & 0xFFFFFFu) | halfAlpha;
        for (int i = 0; i < 64; ++i) {
            const float a = float(i) * step;
            circle.vertexArray[i] = Vertex{
                boundsCentre.x + std::cos(a) * boundsRadius, boundsCentre.y + std::sin(a) * boundsRadius, z, c, 0, 0};
        }
        const float px = position.x, py = position.y;
        const float cross[4][2] = {{px - 3, py - 3}, {px + 3, py + 3}, {px - 3, py + 3}, {px + 3, py - 3}};
        for (int i = 0; i < 4; ++i) circle.vertexArray[64 + i] = Vertex{cross[i][0], cross[i][1], z, 0x80FFFFFFu, 0, 0};
        circle.upload();
        circle.draw(nullptr, PRIMITIVE_LINELIST, 0, -1);
    }
}
