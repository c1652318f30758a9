// Textures: sizing, lazy creation and filling, tiles, release and texture coordinates.
#include "render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "base/Fatal.h"
#include "base/Format.h"
#include "base/ResidentBytes.h"
#include "files/FileManager.h"
#include "files/ForceDiskScope.h"
#include "image/MemoryImageFile.h"
#include "object/EngineMode.h"
#include "render/PictureDecoders.h"
#include "render/Quad.h"
#include "render/SkinDescription.h"
#include "render/TiledImage.h"
#include "render/device/RenderDevice.h"

QOV_RUNTIME_CLASS(Texture, QovBase, nullptr)

namespace {

// The card textures' bytes are the engine's "textures" figure.
int32_t& textureMemory = residentTextureBytes;

// The textures whose pixels are decoded ahead and not uploaded yet, in the order asked (game
// thread only).
std::vector<Texture*>& texturesAhead() {
    static std::vector<Texture*> pending;
    return pending;
}

void forgetAhead(Texture* texture) {
    std::vector<Texture*>& pending = texturesAhead();
    pending.erase(std::remove(pending.begin(), pending.end(), texture), pending.end());
}

// On the worker: the file's pixels, or none when the reader would not take the bytes (the
// first use then reads the file again on the game thread, which reports the fault as before;
// so it does when the bytes could not be read or inflated).
MemoryImageFile::DecodedImage decodeOnWorker(const std::vector<uint8_t>& bytes, bool jpeg) {
    MemoryImageFile::DecodedImage decoded;
    WString problem;
    const auto size = static_cast<uint32_t>(bytes.size());
    if (jpeg ? !MemoryImageFile::checkJPG(bytes.data(), size, false, problem)
             : !MemoryImageFile::checkTGA(bytes.data(), size, true, problem))
        return decoded;
    if (jpeg)
        MemoryImageFile::loadJPG(bytes.data(), size, false, decoded);
    else
        MemoryImageFile::loadTGA(bytes.data(), size, false, decoded);
    return decoded;
}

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
    if (aheadDecode_.valid() || aheadImage_) forgetAhead(this);
    if (aheadDecode_.valid()) aheadDecode_.wait();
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
    // A picture whose rows were going to the card in bands is drawn whole: the rest go now.
    if (aheadRowsFilled_ > 0 && dxTexture) {
        sendAheadRows(true);
        return;
    }
    Texture* current = this;
    while (!current->dxTexture) {
        QovBase* parent = current->getParent();
        QovBase* owner = parent ? parent->getParent() : nullptr;
        if (owner && owner->isKindOf(&Texture::classRecord)) {
            current = static_cast<Texture*>(owner);
            continue;
        }
        if (madeAtUse && !current->fileName.empty() && !current->isDecodingAhead()) madeAtUse(*current);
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

void Texture::decodeAhead() {
    if (isOnCard() || aheadDecode_.valid() || aheadImage_ || fileName.empty() || !render_device::device()) return;
    const bool jpeg = fileName.find(u".jpg") != WString::npos;
    if (!jpeg && fileName.find(u".tga") == WString::npos) return;
    // Here only the file is found and opened; the worker reads, inflates and decodes it.
    std::unique_ptr<FileManager::RawEntry> entry;
    {
        FileManager& files = FileManager::installedOrFatal();
        const ForceDiskScope asConstructed(files, bForceDisk);
        entry = files.openRaw(fileName);
    }
    if (!entry) return;
    aheadDecode_ = picture_decoders::run([entry = std::shared_ptr<FileManager::RawEntry>(std::move(entry)), jpeg] {
        std::vector<uint8_t> bytes;
        if (!entry->read(bytes)) return MemoryImageFile::DecodedImage{};
        return decodeOnWorker(bytes, jpeg);
    });
    texturesAhead().push_back(this);
}

std::unique_ptr<MemoryImageFile> Texture::takeDecodedAhead() {
    if (!aheadDecode_.valid()) return nullptr;
    forgetAhead(this);
    MemoryImageFile::DecodedImage decoded = aheadDecode_.get();
    if (!decoded.pixels) return nullptr;
    return std::make_unique<MemoryImageFile>(std::move(decoded));
}

int32_t Texture::uploadOneAhead() { return uploadAhead(0); }

Texture* Texture::firstReadyAhead() {
    for (Texture* texture : texturesAhead())
        if (texture->aheadImage_ || texture->aheadDecode_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            return texture;
    return nullptr;
}

bool Texture::readyAhead() { return firstReadyAhead() != nullptr; }

int32_t Texture::uploadAhead(int64_t pixelBudget) {
    int32_t uploaded = 0;
    int64_t pixels = 0;
    for (;;) {
        Texture* next = firstReadyAhead();
        if (!next) return uploaded;
        const int64_t size = next->nextCardPixels();
        if (uploaded > 0 && pixels + size > pixelBudget) return uploaded;
        pixels += size;
        ++uploaded;
        // A texture leaves the queue once whole on the card (a tiled one after its last tile).
        next->uploadAheadPart();
    }
}

int64_t Texture::nextCardPixels() const {
    if (!tileHolder->firstChild) {
        const int32_t rows = aheadBandRows();
        if (rows == 0) return int64_t(realWidth) * realHeight;
        return int64_t(realWidth) * std::min(rows, requestedHeight - aheadRowsFilled_);
    }
    const Texture* tile = tileAt(aheadImage_ ? aheadTilesFilled_ : 0);
    return tile ? int64_t(tile->realWidth) * tile->realHeight : 0;
}

bool Texture::isOnCard() const {
    if (dxTexture) return aheadRowsFilled_ == 0;
    if (!tileHolder || !tileHolder->firstChild) return false;
    for (BasicLink* link = tileHolder->firstChild; link; link = link->next)
        if (!static_cast<const Texture*>(link)->dxTexture) return false;
    return true;
}

// A small texture of its own goes to the card whole. A large one sends a band of rows a call,
// and a tiled one a tile a call, its decoded pixels kept until the last part: a large picture
// whole would take one frame far beyond its share.
void Texture::uploadAheadPart() {
    std::vector<Texture*>& pending = texturesAhead();
    if (!tileHolder->firstChild) {
        if (aheadBandRows() == 0) {
            forgetAhead(this);
            ensureLoaded();
            return;
        }
        if (!aheadImage_) {
            aheadImage_ = imageFromFile();
            aheadRowsFilled_ = 0;
            // An image that is not the size its description gave goes whole, as a first use
            // would send it.
            if (aheadImage_->width > realWidth || aheadImage_->height != requestedHeight) {
                restore();
                reload();
                return;
            }
        }
        // Made again when it went meanwhile (the engine froze): its rows from the first.
        if (!dxTexture) {
            restore();
            aheadRowsFilled_ = 0;
        }
        // The decoded pixels stay with the texture until its last band, first in the queue.
        pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
        sendAheadRows(false);
        if (aheadImage_) pending.insert(pending.begin(), this);
        return;
    }
    if (!aheadImage_) {
        aheadImage_ = imageFromFile();
        aheadTilesFilled_ = 0;
    }
    // The decoded pixels stay with the texture until its last tile, first in the queue.
    pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
    if (Texture* tile = tileAt(aheadTilesFilled_)) {
        tile->restore();
        fillTile(aheadImage_.get(), aheadTilesFilled_++);
    }
    if (tileAt(aheadTilesFilled_)) {
        pending.insert(pending.begin(), this);
        return;
    }
    if (pSavedSourceData) pSavedSourceData->takePixelsOf(*aheadImage_);
    aheadImage_.reset();
    aheadTilesFilled_ = 0;
}
int32_t Texture::pendingAhead() { return int32_t(texturesAhead().size()); }

// Bands only for a texture of its own whose image fits it unhalved and takes more than one band.
int32_t Texture::aheadBandRows() const {
    if (tileHolder->firstChild || scaleFactor != 1 || realWidth <= 0 || requestedWidth > realWidth ||
        requestedHeight > realHeight)
        return 0;
    const auto rows = int32_t(std::max<int64_t>(1, kAheadPartPixels / realWidth));
    return rows < requestedHeight ? rows : 0;
}

void Texture::sendAheadRows(bool rest) {
    const MemoryImageFile* image = aheadImage_.get();
    const int32_t top = aheadRowsFilled_;
    const int32_t bottom = rest ? image->height : std::min(image->height, top + aheadBandRows());
    // Nothing drawn reads the texture before its last row.
    const plat::GfxRect band{0, top, image->width, bottom};
    sendToCard(band, reinterpret_cast<const uint32_t*>(image->pImageData.get()), image->width, band,
               plat::D3DLOCK_NOOVERWRITE);
    aheadRowsFilled_ = bottom;
    if (bottom < image->height) return;
    forgetAhead(this);
    if (pSavedSourceData) pSavedSourceData->takePixelsOf(*aheadImage_);
    aheadImage_.reset();
    aheadRowsFilled_ = 0;
}

void Texture::reload() {
    if (fileName.empty() && !pSavedSourceData) return;
    std::unique_ptr<MemoryImageFile> fromFile;
    MemoryImageFile* image = nullptr;
    if (!fileName.empty()) {
        fromFile = imageFromFile();
        aheadTilesFilled_ = 0;
        aheadRowsFilled_ = 0;
        image = fromFile.get();
    } else {
        image = getSavedSourceData();
    }

    if (realWidth >= image->width && realHeight >= image->height) {
        copyImageData(image);
    } else if (textureFlags & TEXTURE_HALVE) {
        // The kept source image stays whole.
        if (fromFile && pSavedSourceData) pSavedSourceData->takeCopyOf(*image);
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
    // The kept source image (a font page's, which its text caches read) is the same file: once
    // on the card, the file's pixels are its own, neither copied nor read again.
    if (fromFile && pSavedSourceData) pSavedSourceData->takePixelsOf(*fromFile);
}

std::unique_ptr<MemoryImageFile> Texture::imageFromFile() {
    // Pixels a tiled upload ahead kept are the file's, made ready as below.
    if (aheadImage_) {
        forgetAhead(this);
        return std::move(aheadImage_);
    }
    std::unique_ptr<MemoryImageFile> image = takeDecodedAhead();
    if (!image) {
        FileManager& files = FileManager::installedOrFatal();
        const ForceDiskScope asConstructed(files, bForceDisk);
        image = std::make_unique<MemoryImageFile>(0, fileName);
    }
    if (render_device::settings().bitsPerPixel <= 16 && !(textureFlags & TEXTURE_NEVER_DITHER)) {
        const int32_t depth = render_device::ditherDepth();
        // The kept source image takes the file's pixels as they are.
        if (pSavedSourceData && (depth == 15 || depth == 12)) pSavedSourceData->takeCopyOf(*image);
        if (depth == 15)
            image->ditherDiffusion15bpp();
        else if (depth == 12)
            image->ditherDiffusion12bpp();
    }
    return image;
}

void Texture::fillTiles(MemoryImageFile* image) {
    for (int32_t index = 0; tileAt(index); ++index) fillTile(image, index);
}

void Texture::fillTile(MemoryImageFile* image, int32_t index) {
    const TileGrid grid = computeTileGrid(image->width, image->height, realWidth, realHeight, render_device::hq2x());
    Texture* tile = tileAt(index);
    if (!tile || index >= grid.columns * grid.rows) return;
    const int32_t x = (index % grid.columns) * grid.stepX, y = (index / grid.columns) * grid.stepY;
    for (const TileCopy& copy : tileFillCopies(x, y, grid, image->width, image->height))
        tile->copyImageData(image, &copy.source, &copy.dest);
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
    const plat::GfxRect destRectDX{destPoint->x, destPoint->y, destPoint->x + sourceRect->width(),
                                   destPoint->y + sourceRect->height()};
    const plat::GfxRect sourceRectDX{sourceRect->left, sourceRect->top, sourceRect->right, sourceRect->bottom};
    sendToCard(destRectDX, reinterpret_cast<const uint32_t*>(source->pImageData.get()), source->width, sourceRectDX,
               lockFlags);
}

void Texture::copyPixels(const uint32_t* pixels, int32_t rowPixels, const ImageRect& dest, uint32_t lockFlags) {
    ensureLoaded();
    QOV_ASSERT(dest.left >= 0 && dest.top >= 0 && dest.right <= realWidth && dest.bottom <= realHeight &&
               dest.width() <= rowPixels);
    sendToCard(plat::GfxRect{dest.left, dest.top, dest.right, dest.bottom}, pixels, rowPixels,
               plat::GfxRect{0, 0, dest.width(), dest.height()}, lockFlags);
}

void Texture::sendToCard(const plat::GfxRect& dest, const uint32_t* pixels, int32_t rowPixels,
                         const plat::GfxRect& source, uint32_t lockFlags) {
    if (!dxTexture) return;
    const plat::GfxResult hr = dxTexture->loadFromMemory(dest, pixels, uint32_t(rowPixels) * 4u, source, lockFlags);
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
