// Textures: sizing, lazy creation and filling, tiles, release and texture coordinates.
#include "render/Texture.h"

#include <cmath>

#include "base/Fatal.h"
#include "base/Format.h"
#include "base/ResidentBytes.h"
#include "files/FileManager.h"
#include "files/ForceDiskScope.h"
#include "image/MemoryImageFile.h"
#include "object/EngineMode.h"
#include "render/Quad.h"
#include "render/SkinDescription.h"
#include "render/TiledImage.h"
#include "render/device/RenderDevice.h"

QOV_RUNTIME_CLASS(Texture, QovBase, nullptr)

namespace {

// The card textures' bytes are the engine's "textures" figure.
int32_t& textureMemory = residentTextureBytes;

} // namespace

TextureLimits Texture::currentLimits() {
    const render_device::Settings& s = render_device::settings();
    TextureLimits limits;
    limits.hq2x = render_device::hq2x();
    limits.simulateSmallTextures = s.bSimulate256x256TextureHW;
    limits.deviceMaxSide = s.maxTextureSide;
    return limits;
}

Texture::Texture(uint32_t flags, const WString& fileName) : fileName(fileName), textureFlags(flags) {
    FileManager& files = FileManager::installedOrFatal();
    bForceDisk = files.bForceDisk;
    tileHolder = new QovBase();
    addChild(tileHolder);

    const SkinDescription description = readSkinInfo();
    const int32_t imageWidth = description.header.width;
    const int32_t imageHeight = description.header.height;
    bHasAlpha = description.header.alpha != 0 || (flags & TEXTURE_FORCE_ALPHA) != 0;

    createEmptyTexture(imageWidth, imageHeight, flags, true);
    if (realWidth >= imageWidth && realHeight >= imageHeight) {
        createSkins(description);
    } else if (flags & TEXTURE_HALVE) {
        int32_t w = imageWidth, h = imageHeight;
        while (!(realWidth >= w && realHeight >= h)) {
            w /= 2;
            h /= 2;
            scaleFactor *= 2;
        }
        width *= scaleFactor;
        height *= scaleFactor;
        createSkins(description);
    } else {
        createSkins(description);
        splitIntoTiles(imageWidth, imageHeight);
    }

    if (flags & TEXTURE_KEEP_SOURCE)
        pSavedSourceData = std::make_unique<MemoryImageFile>(MemoryImageFile::FLAG_DEFERRABLE, fileName);

    if (!files.engineState().bDeferLoading)
        ensureLoaded();
    else
        files.verifyFile(fileName);
}

Texture::Texture(int32_t w, int32_t h, uint32_t flags) : textureFlags(flags) {
    tileHolder = new QovBase();
    addChild(tileHolder);
    createEmptyTexture(w, h, flags, true);
    QOV_ASSERT_TEXT(realWidth >= requestedWidth, u"realWidth>=requestedWidth");
    QOV_ASSERT_TEXT(realHeight >= requestedHeight, u"realHeight>=requestedHeight");
    if (flags & TEXTURE_KEEP_SOURCE) pSavedSourceData = std::make_unique<MemoryImageFile>(realWidth, realHeight);
    auto quad = std::make_unique<Quad>();
    quad->texture = this;
    quad->fitToTexture();
    quad->setSourceRect(ImageRect{.left = 0, .top = 0, .bottom = requestedHeight, .right = requestedWidth});
    skins.push_back(std::move(quad));
}

Texture::~Texture() {
    pSavedSourceData.reset();
    skins.clear();
    releaseCardTexture();
    // The QovBase part deletes tileHolder and with it the tiles.
}

void Texture::releaseCardTexture() {
    if (!dxTexture) return;
    textureMemory -= realWidth * realHeight * 4;
    dxTexture.reset();
}

void Texture::createEmptyTexture(int32_t w, int32_t h, uint32_t flags, bool sizeOnly) {
    requestedWidth = realWidth = w;
    requestedHeight = realHeight = h;
    const TextureLimits limits = currentLimits();
    realWidth = textureRealSide(w, flags, limits);
    realHeight = textureRealSide(h, flags, limits);
    if (!sizeOnly) {
        plat::GraphicsDevice* device = render_device::device();
        if (device) {
            const plat::GfxResult hr = device->createTexture(uint32_t(realWidth), uint32_t(realHeight), 1, 0,
                                                             plat::D3DFMT_A8R8G8B8, plat::D3DPOOL_MANAGED, dxTexture);
            if (!plat::gfxSucceeded(hr) || !dxTexture)
                QOV_FAIL_STATEMENT(render_device::resultName(hr),
                                   u"D3DXCreateTexture( qov->pQovGraphics->dxDevice, realWidth, realHeight, 1, 0, "
                                   u"D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &dxTexture )");
            realWidth = int32_t(dxTexture->width());
            realHeight = int32_t(dxTexture->height());
            textureMemory += realWidth * realHeight * 4;
        }
    }
    width = realWidth / limits.hq2x;
    height = realHeight / limits.hq2x;
    scaleFactor = 1;
}

Texture* Texture::tileAt(int32_t index) const {
    BasicLink* link = tileHolder->firstChild;
    for (int32_t i = 0; link && i < index; ++i) link = link->next;
    return static_cast<Texture*>(link);
}

void Texture::splitIntoTiles(int32_t imageWidth, int32_t imageHeight) {
    const int32_t hq2x = render_device::hq2x();
    const TileGrid grid = computeTileGrid(imageWidth, imageHeight, realWidth, realHeight, hq2x);
    // Tiles take the main texture's size limit: with a smaller one they could not hold
    // the size they are made with.
    const uint32_t tileFlags = textureFlags & TEXTURE_LARGE_LIMIT;
    for (int32_t y = 0; y < imageHeight; y += grid.stepY)
        for (int32_t x = 0; x < imageWidth; x += grid.stepX) {
            Texture* tile = new Texture(realWidth, realHeight, tileFlags);
            tileHolder->addChild(tile);
            tile->textureName = formatString(u"%s@(%d,%d)", fileName, x, y);
            tile->bHasAlpha = bHasAlpha;
        }

    std::vector<std::unique_ptr<Skin>> tiledImages;
    for (const std::unique_ptr<Skin>& skin : skins) {
        const Quad* quad = static_cast<const Quad*>(skin.get());
        const ImageRect& rect = quad->sourceRect;
        const TileSpan span = tileSpanOf(rect, grid);
        auto image = std::make_unique<TiledImage>();
        image->columns = span.columns();
        image->rows = span.rows();
        image->tileCount = image->columns * image->rows;
        image->tiles.assign(size_t(image->tileCount), nullptr);
        image->vertexBuffer.setVertexCount(4 * image->tileCount);
        for (int32_t r = 0; r < image->rows; ++r)
            for (int32_t c = 0; c < image->columns; ++c) {
                const int32_t column = span.firstColumn + c, row = span.firstRow + r;
                Texture* tile = tileAt(row * grid.columns + column);
                auto tileQuad = std::make_unique<Quad>();
                tileQuad->texture = tile;
                tileQuad->fitToTexture();
                tileQuad->setSourceRect(tileSourceRect(rect, column, row, grid));
                image->tiles[size_t(r * image->columns + c)] = tileQuad.get();
                tile->skins.push_back(std::move(tileQuad));
            }
        image->layout();
        image->origin = quad->origin;
        tiledImages.push_back(std::move(image));
    }
    skins = std::move(tiledImages);
}

void Texture::ensureLoaded() {
    // Without a device nothing can be created, and a tile would send its owner round again.
    if (!render_device::device()) return;
    Texture* current = this;
    while (!current->dxTexture) {
        QovBase* parent = current->getParent();
        QovBase* owner = parent ? parent->getParent() : nullptr;
        if (owner && owner->isKindOf(&Texture::classRecord)) {
            current = static_cast<Texture*>(owner);
            continue;
        }
        current->restore();
        current->reload();
        return;
    }
}

void Texture::restore() {
    if (dxTexture) return;
    if (!tileHolder->firstChild) createEmptyTexture(requestedWidth, requestedHeight, textureFlags, false);
    for (BasicLink* link = tileHolder->firstChild; link; link = link->next) static_cast<Texture*>(link)->restore();
}

void Texture::reload() {
    if (fileName.empty() && !pSavedSourceData) return;
    std::unique_ptr<MemoryImageFile> fromFile;
    MemoryImageFile* image = nullptr;
    if (!fileName.empty()) {
        FileManager& files = FileManager::installedOrFatal();
        {
            const ForceDiskScope asConstructed(files, bForceDisk);
            fromFile = std::make_unique<MemoryImageFile>(0, fileName);
        }
        if (render_device::settings().bitsPerPixel <= 16 && !(textureFlags & TEXTURE_NEVER_DITHER)) {
            const int32_t depth = render_device::ditherDepth();
            if (depth == 15)
                fromFile->ditherDiffusion15bpp();
            else if (depth == 12)
                fromFile->ditherDiffusion12bpp();
        }
        image = fromFile.get();
    } else {
        image = getSavedSourceData();
    }

    if (realWidth >= image->width && realHeight >= image->height) {
        copyImageData(image);
    } else if (textureFlags & TEXTURE_HALVE) {
        while (!(realWidth >= image->width && realHeight >= image->height)) {
            image->halveSize();
            scaleFactor *= 2;
        }
        width *= scaleFactor;
        height *= scaleFactor;
        copyImageData(image);
    } else {
        fillTiles(image);
    }
}

void Texture::fillTiles(MemoryImageFile* image) {
    const TileGrid grid = computeTileGrid(image->width, image->height, realWidth, realHeight, render_device::hq2x());
    int32_t index = 0;
    for (int32_t y = 0; y < image->height; y += grid.stepY)
        for (int32_t x = 0; x < image->width; x += grid.stepX) {
            Texture* tile = tileAt(index++);
            if (!tile) return;
            for (const TileCopy& copy : tileFillCopies(x, y, grid, image->width, image->height))
                tile->copyImageData(image, &copy.source, &copy.dest);
        }
}

void Texture::copyImageData(MemoryImageFile* source, const ImageRect* sourceRect, const ImagePoint* destPoint,
                            uint32_t lockFlags) {
    ensureLoaded();
    const ImageRect whole{.left = 0, .top = 0, .bottom = source->height, .right = source->width};
    if (sourceRect) {
        QOV_ASSERT_TEXT(scaleFactor == 1, u"scaleFactor==1");
    } else {
        sourceRect = &whole;
    }
    ImagePoint topLeft{sourceRect->left, sourceRect->top};
    if (!destPoint) destPoint = &topLeft;
    QOV_ASSERT_TEXT(destPoint->x + sourceRect->width() <= realWidth &&
                        destPoint->y + sourceRect->height() <= realHeight,
                    u"destPoint->x+sourceRect->width()<=realWidth && destPoint->y+sourceRect->height()<=realHeight");
    if (!dxTexture) return;
    const plat::GfxRect destRectDX{destPoint->x, destPoint->y, destPoint->x + sourceRect->width(),
                                   destPoint->y + sourceRect->height()};
    const plat::GfxRect sourceRectDX{sourceRect->left, sourceRect->top, sourceRect->right, sourceRect->bottom};
    const plat::GfxResult hr =
        dxTexture->loadFromMemory(destRectDX, reinterpret_cast<const uint32_t*>(source->pImageData.get()),
                                  uint32_t(source->width) * 4u, sourceRectDX, lockFlags);
    if (!plat::gfxSucceeded(hr))
        QOV_FAIL_STATEMENT(
            render_device::resultName(hr),
            u"D3DXLoadSurfaceFromMemory( pSurfaceLevel, NULL, &destRectDX, sourceData->pImageData, "
            u"D3DFMT_A8R8G8B8, sourceData->width*sizeof(UColor), NULL, &sourceRectDX, D3DX_FILTER_NONE, 0 )");
}

void Texture::apply() {
    ensureLoaded();
    if (plat::GraphicsDevice* device = render_device::device()) device->setTexture(0, dxTexture.get());
    const int32_t frame = render_device::frameNumber();
    if (lastUsedFrame < frame) {
        if (FrameStats* stats = render_device::frameStats()) {
            ++stats->texturesUsed;
            stats->texturePixelsUsed += realWidth * realHeight;
        }
        lastUsedFrame = frame;
    }
}

void Texture::getTexCoords(const ImageRect& rect, float& u0, float& v0, float& u1, float& v1) const {
    const int32_t hq2x = render_device::hq2x();
    const float w = float(width * hq2x), h = float(height * hq2x);
    u0 = float(rect.left) / w;
    v0 = float(rect.top) / h;
    u1 = float(rect.right) / w;
    v1 = float(rect.bottom) / h;
}

MemoryImageFile* Texture::getSavedSourceData() {
    QOV_ASSERT_TEXT(pSavedSourceData != nullptr, u"pSavedSourceData!=NULL");
    pSavedSourceData->unpurge();
    return pSavedSourceData.get();
}

void Texture::onQOVmodeChange(int oldMode, int newMode) {
    QovBase::onQOVmodeChange(oldMode, newMode);
    if (oldMode == EngineMode::MODE_PAUSED && newMode == EngineMode::MODE_FROZEN) releaseCardTexture();
}

void Texture::purge() {
    if (lastUsedFrame < render_device::frameNumber() - 1) releaseCardTexture();
}

SkinDescription Texture::readSkinInfo() { return SkinDescription::read(fileName); }

void Texture::createSkins(const SkinDescription& description) {
    const float hq2x = float(render_device::hq2x());
    for (const SkinRect& r : description.rects) {
        auto quad = std::make_unique<Quad>();
        quad->texture = this;
        quad->fitToTexture();
        if (r.width % 2 == 1) quad->origin.x -= 0.5f / hq2x;
        if (r.height % 2 == 1) quad->origin.y += 0.5f / hq2x;
        quad->origin.x -= float(r.originAdjustX) / hq2x;
        quad->origin.y += float(r.originAdjustY) / hq2x;
        quad->setSourceRect(
            ImageRect{.left = r.left, .top = r.top, .bottom = r.top + r.height, .right = r.left + r.width});
        skins.push_back(std::move(quad));
    }
}
