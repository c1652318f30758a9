// A drawing test's world: the file world of FilesFixture (temporary folder, file manager,
// object list) plus a recording graphics device published to the drawing classes, with
// helpers to write images and to read back what the device received.
#pragma once

#include <memory>
#include <string>

#include "FilesFixture.h"
#include "RecordingDevice.h"
#include "image/MemoryImageFile.h"
#include "plat/GraphicsRecorder.h"

class RenderFixture : public FilesFixture, protected RecordingDevice {
protected:
    RenderFixture() { files().bUseWad = false; }

    static plat::GraphicsRecorder& recorder() { return plat::GraphicsRecorder::get(); }

    // A TGA whose pixel (x, y) is 0xFF000000 | x << 12 | y, so every pixel is distinct.
    void writeImage(const std::string& name, int w, int h) {
        MemoryImageFile image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) image.pImageData[y * w + x] = UColor(pixelAt(x, y));
        ASSERT_TRUE(image.saveTGA(WString(name.begin(), name.end())));
    }
    static uint32_t pixelAt(int x, int y) { return 0xFF000000u | uint32_t(x) << 12 | uint32_t(y); }

    // The CPU copy of a recording-backend texture (empty when it has none).
    static std::vector<uint32_t> pixelsOf(const plat::GraphicsTexture* texture) {
        const std::vector<uint32_t>* pixels =
            texture ? recorder().texturePixels(plat::GraphicsRecorder::handleOf(texture)) : nullptr;
        return pixels ? *pixels : std::vector<uint32_t>();
    }
};
