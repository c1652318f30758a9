// Vertex arrays, their device copies and the draw with its debug overlays.
#include "render/VertexBuffer.h"

#include <cstring>

#include "base/Fatal.h"
#include "base/Format.h"
#include "render/Texture.h"
#include "render/device/RenderDevice.h"

QOV_RUNTIME_CLASS(VertexBuffer, QovBase, qovFactory<VertexBuffer>)

VertexBuffer::VertexBuffer(int32_t count) { setVertexCount(count); }

VertexBuffer::~VertexBuffer() { releaseAll(); }

void VertexBuffer::releaseAll() {
    dxVBuffer.reset();
    delete[] vertexArray;
    vertexArray = nullptr;
}

void VertexBuffer::setVertexCount(int32_t n) {
    if (n == vertices) return;
    releaseAll();
    vertices = n > 0 ? n : 0;
    if (vertices > 0) {
        createDXobject();
        vertexArray = new Vertex[size_t(vertices)];
    }
}

void VertexBuffer::createDXobject() {
    dxVBuffer.reset();
    plat::GraphicsDevice* device = render_device::device();
    if (!device) return;
    const plat::GfxResult hr =
        device->createVertexBuffer(uint32_t(vertices) * uint32_t(sizeof(Vertex)), plat::D3DUSAGE_WRITEONLY,
                                   D3DFVF_QOVVERTEX, plat::D3DPOOL_MANAGED, dxVBuffer);
    if (!plat::gfxSucceeded(hr))
        QOV_FAIL_STATEMENT(render_device::resultName(hr),
                           u"qov->pQovGraphics->dxDevice->CreateVertexBuffer( vertices*sizeof(Vertex), "
                           u"D3DUSAGE_WRITEONLY, D3DFVF_QOVVERTEX, D3DPOOL_MANAGED, &dxVBuffer, NULL )");
}

void VertexBuffer::upload() {
    if (vertices <= 0 || !dxVBuffer) return;
    void* data = nullptr;
    if (!plat::gfxSucceeded(dxVBuffer->lock(0, 0, &data, plat::D3DLOCK_DISCARD))) return;
    std::memcpy(data, vertexArray, size_t(vertices) * sizeof(Vertex));
    dxVBuffer->unlock();
    if (FrameStats* stats = render_device::frameStats()) ++stats->vbufferWrites;
}

void VertexBuffer::setColor(uint32_t color, bool doUpload) {
    if (vertices <= 0) return;
    if (!doUpload) {
        vertexArray[0].colour = color;
        return;
    }
    for (int32_t i = 0; i < vertices; ++i) vertexArray[i].colour = color;
    upload();
}

int32_t VertexBuffer::primitiveCount(int32_t type, int32_t n) {
    switch (type) {
    case PRIMITIVE_POINTLIST:
        return n;
    case PRIMITIVE_LINELIST:
        return n / 2;
    case PRIMITIVE_LINESTRIP:
        return n - 1;
    case PRIMITIVE_TRIANGLELIST:
        return n / 3;
    case PRIMITIVE_TRIANGLESTRIP:
    case PRIMITIVE_TRIANGLEFAN:
        return n - 2;
    default:
        QOV_ERROR(formatString(u"Unknown primitive type %d", type));
    }
}

void VertexBuffer::drawRange(Texture* texture, int32_t type, int32_t first, int32_t n) {
    const int32_t primitives = primitiveCount(type, n);
    plat::GraphicsDevice* device = render_device::device();
    bool blendSwitchedOff = false;
    if (texture == nullptr) {
        if (device) device->setTexture(0, nullptr);
    } else {
        texture->apply();
        if (!texture->bHasAlpha && device) {
            device->setRenderState(plat::D3DRS_ALPHABLENDENABLE, 0);
            blendSwitchedOff = true;
        }
    }
    // Too few vertices for one primitive (or a range outside the buffer) draws nothing.
    if (!device || primitives <= 0 || first < 0 || first + n > vertices) {
        if (blendSwitchedOff) device->setRenderState(plat::D3DRS_ALPHABLENDENABLE, 1);
        return;
    }
    if (!render_device::settings().bAlphaMaskPass)
        device->setRenderState(plat::D3DRS_TEXTUREFACTOR, vertexArray[0].colour);
    device->setStreamSource(0, dxVBuffer.get(), 0, sizeof(Vertex));
    // Direct3D numbers the primitive types from 1.
    device->drawPrimitive(uint32_t(type + 1), uint32_t(first), uint32_t(primitives));
    if (blendSwitchedOff) device->setRenderState(plat::D3DRS_ALPHABLENDENABLE, 1);
}

void VertexBuffer::draw(Texture* texture, int32_t type, int32_t first, int32_t count) {
    if (vertices <= 0) return;
    const int32_t n = count < 0 ? vertices - first : count;
    if (FrameStats* stats = render_device::frameStats()) stats->verticesDrawn += n;
    drawRange(texture, type, first, n);

    const int32_t flags = render_device::debugFlags();
    if (flags & DEBUG_HIGHLIGHT) {
        const uint32_t saved = vertexArray[0].colour;
        setColor(0x40FFFFFFu, true);
        drawRange(nullptr, type, first, n);
        setColor(saved, true);
    }
    if (flags & DEBUG_OUTLINE) drawRange(nullptr, PRIMITIVE_LINESTRIP, first, n);
}
