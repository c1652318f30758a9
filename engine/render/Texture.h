// An image on the graphics card: one A8R8G8B8 texture made from an image file (with its skin
// description) or empty at a requested size for code that draws into it. The card's copy is
// made on first use (or ahead of it, its file decoded on a worker thread), released when the
// engine freezes and made again on the next use. An image larger than the size limit is
// halved until it fits or split into tile textures.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include "base/WString.h"
#include "image/ImageRect.h"
#include "image/MemoryImageFile.h"
#include "object/QovBase.h"
#include "plat/Graphics.h"
#include "render/TextureSizing.h"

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
    // Fills the card textures from the file or the kept image (the pixels decoded ahead, when
    // there are: waited for while the worker is still on them).
    void reload();
    // Ahead of the texture's first use: opens its file now and reads, inflates and decodes it
    // on one of the picture decode workers (picture_decoders), for uploadOneAhead (or the
    // first use, whichever comes first) to upload. Nothing when the card texture is there, the
    // texture is not an image file's, its decode is already asked for, or no device is
    // published. A file that is missing or damaged is reported at the first use, as without
    // the decode ahead.
    void decodeAhead();
    // True while the texture's pixels are asked for ahead and not yet uploaded.
    bool isDecodingAhead() const { return aheadDecode_.valid() || aheadImage_ != nullptr; }
    // Uploads the first texture, in the order asked, whose ahead decode has ended (of a tiled
    // one, its next tile); the number of card textures made (0 or 1), so that a caller spreads
    // the uploads over frames of their own.
    static int32_t uploadOneAhead();
    // Uploads, in the order asked, the textures whose ahead decode has ended (a tiled one a tile
    // at a time, a large one of its own a band of rows at a time) as long as the card pixels
    // they fill stay within pixelBudget; the first part goes whatever its size. The number of
    // parts sent (card textures made or bands filled).
    static int32_t uploadAhead(int64_t pixelBudget);
    // The most card pixels one part of an upload ahead fills: a texture of its own larger than
    // this goes in bands of rows of about this size (a tile is one part whatever its size).
    static constexpr int64_t kAheadPartPixels = 256 * 256;
    // True when the card holds the texture: its own card texture, or every tile's.
    bool isOnCard() const;
    // The textures whose pixels are asked for ahead and not yet uploaded.
    static int32_t pendingAhead();
    // Whether one of them has its pixels decoded, ready for the card (what uploadAhead would
    // send now): for those who pace their frames on the workers' decoding.
    static bool readyAhead();
    // Told of each texture of an image file whose card copy is made when it is used (drawn,
    // copied into) without its pixels asked for ahead: its file read and decoded on the game
    // thread then. Null: nobody is told.
    static inline void (*madeAtUse)(const Texture& texture) = nullptr;
    // Copies pixels of the source (null rectangle: all of it) to the point (null: the
    // rectangle's top-left) of the card texture.
    // lockFlags: plat::D3DLOCK_NOOVERWRITE when nothing drawn before reads the rectangle.
    void copyImageData(MemoryImageFile* source, const ImageRect* sourceRect = nullptr,
                       const ImagePoint* destPoint = nullptr, uint32_t lockFlags = 0);
    // Copies dest's width x height pixels (rows rowPixels apart, top first) to the rectangle
    // dest of the card texture; lockFlags as above.
    void copyPixels(const uint32_t* pixels, int32_t rowPixels, const ImageRect& dest, uint32_t lockFlags = 0);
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
    // The first texture asked for ahead, in the order asked, whose pixels are ready for the card.
    static Texture* firstReadyAhead();
    void releaseCardTexture();
    // The pixels of the card texture its next upload ahead makes: its own, or its next tile's.
    int64_t nextCardPixels() const;
    // The pixels decoded ahead, or null when there are none or the worker refused them.
    std::unique_ptr<MemoryImageFile> takeDecodedAhead();
    std::future<MemoryImageFile::DecodedImage> aheadDecode_;
    // A tiled texture's pixels decoded ahead, kept while its tiles go to the card one a call,
    // and the tiles filled so far; or a large texture's own, kept while its rows go in bands,
    // and the image rows filled so far.
    std::unique_ptr<MemoryImageFile> aheadImage_;
    int32_t aheadTilesFilled_ = 0;
    int32_t aheadRowsFilled_ = 0;
    // Uploads ahead what one call sends: the whole texture, its next tile or its next band.
    void uploadAheadPart();
    // The image rows of one band of a texture of its own sent ahead.
    int32_t aheadBandRows() const;
    // Sends the next band of the kept image (all the rows left when `rest`); the kept image goes
    // after its last row.
    void sendAheadRows(bool rest);
    // The file's pixels as the card takes them: decoded ahead (waited for while the worker is
    // on them) or read now, dithered for a 16-bit display.
    std::unique_ptr<MemoryImageFile> imageFromFile();
    // Copies the image's part of one tile into it, with its borders.
    void fillTile(MemoryImageFile* image, int32_t index);
    // Sends the source rectangle of pixels rowPixels apart to dest of the card texture.
    void sendToCard(const plat::GfxRect& dest, const uint32_t* pixels, int32_t rowPixels, const plat::GfxRect& source,
                    uint32_t lockFlags);
    // Splits the image into tile textures and replaces the skins by tiled images.
    void splitIntoTiles(int32_t imageWidth, int32_t imageHeight);
    // Copies the image into the tiles with their borders.
    void fillTiles(MemoryImageFile* image);
    Texture* tileAt(int32_t index) const;
};
