// An image on the graphics card: one A8R8G8B8 texture made from an image file (with its skin
// description) or empty at a requested size for code that draws into it. The card's copy is
// made on first use, released when the engine freezes and made again on the next use. An
// image larger than the size limit is halved until it fits or split into tile textures.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/WString.h"
#include "image/ImageRect.h"
#include "object/QovBase.h"
#include "plat/Graphics.h"
#include "render/TextureSizing.h"

class MemoryImageFile;
class Skin;
class SkinDescription;

class Texture : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // From an image file: reads the skin description, sizes the texture and makes its skins
    // (or tiles). While the engine defers loading only the file's presence is checked.
    Texture(uint32_t flags, const WString& fileName);
    // An empty texture with one skin covering the requested size; it never tiles, so a size
    // above the limit is fatal.
    Texture(int32_t width, int32_t height, uint32_t flags);
    ~Texture() override;

    // Sizes the texture; creates the card texture unless sizeOnly.
    void createEmptyTexture(int32_t width, int32_t height, uint32_t flags, bool sizeOnly);
    // Makes sure the card texture exists and binds it to stage 0; counts the use once a frame.
    void apply();
    // Creates and fills the card textures of the texture that owns this one (a tile's main
    // texture) when they are missing.
    void ensureLoaded();
    // Creates missing card textures (this texture's, or its tiles').
    void restore();
    // Fills the card textures from the file or the kept image.
    void reload();
    // Copies pixels of the source (null rectangle: all of it) to the point (null: the
    // rectangle's top-left) of the card texture.
    // lockFlags: plat::D3DLOCK_NOOVERWRITE when nothing drawn before reads the rectangle.
    void copyImageData(MemoryImageFile* source, const ImageRect* sourceRect = nullptr,
                       const ImagePoint* destPoint = nullptr, uint32_t lockFlags = 0);
    // Texture coordinates of a rectangle in image pixels.
    void getTexCoords(const ImageRect& rect, float& u0, float& v0, float& u1, float& v1) const;
    // The kept source image, its pixels read again when they were purged.
    MemoryImageFile* getSavedSourceData();

    // Releases the card texture on the engine's step from paused (2) to frozen (1).
    void onQOVmodeChange(int oldMode, int newMode) override;
    // Releases the card texture when it was used neither this frame nor the one before.
    void purge() override;

    // The skin description of the texture's file.
    SkinDescription readSkinInfo();
    // One Quad per skin rectangle, appended to skins in record order.
    void createSkins(const SkinDescription& description);

    // The limits that size textures now (the device's settings and the art scale).
    static TextureLimits currentLimits();

    int32_t width = 0;
    int32_t height = 0;
    int32_t requestedWidth = 0;
    int32_t requestedHeight = 0;
    std::vector<std::unique_ptr<Skin>> skins;
    bool bHasAlpha = true;
    QovBase* tileHolder = nullptr; // a child; its children are the tile textures
    WString textureName;
    int32_t lastUsedFrame = 0;
    int32_t realWidth = 0;
    int32_t realHeight = 0;
    int32_t scaleFactor = 0;
    std::unique_ptr<MemoryImageFile> pSavedSourceData;
    WString fileName;
    uint32_t textureFlags = 0;
    bool bForceDisk = false;
    std::unique_ptr<plat::GraphicsTexture> dxTexture;

private:
    void releaseCardTexture();
    // Splits the image into tile textures and replaces the skins by tiled images.
    void splitIntoTiles(int32_t imageWidth, int32_t imageHeight);
    // Copies the image into the tiles with their borders.
    void fillTiles(MemoryImageFile* image);
    Texture* tileAt(int32_t index) const;
};
