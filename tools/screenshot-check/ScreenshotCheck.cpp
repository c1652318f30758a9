// Reads a screenshot the program wrote back through the engine's own image readers and checks
// its size and the colour of every pixel; the smoke test under Xvfb runs it on F9's pictures.
//
//   screenshot-check FILE WIDTH HEIGHT LEFT,TOP,RIGHT,BOTTOM=AARRGGBB...
//
// Each rectangle (right and bottom exclusive) sets the colour expected inside it, or with the
// colour "*" leaves its pixels unchecked (what a screen draws there varies from run to run); a
// later rectangle overrides an earlier one, and every pixel must lie in at least one. A picture
// read without alpha (BMP) is compared on red, green and blue only. Prints one line and
// exits 0 when the picture matches, else says what differs and exits 1.
//
// A rectangle written LEFT,TOP,RIGHT,BOTTOM~AARRGGBB instead asks only that at least one
// of its pixels has that colour (compared on red, green and blue: a drawn text is somewhere
// in it); it covers no pixel for the rules above. LEFT,TOP,RIGHT,BOTTOM~AARRGGBB-AARRGGBB asks
// for one pixel whose red, green and blue each lie between those of the two colours (a text
// whose colour pulses between them). LEFT,TOP,RIGHT,BOTTOM!AARRGGBB-AARRGGBB asks the opposite:
// no pixel there lies between the two colours (something is drawn in one place and not beside it).
// Either range may end in /N: then at least N pixels must lie between the colours (~), or fewer
// than N (!), so that a thing is told by its area rather than by a stray pixel of its colour.
//
//   screenshot-check --differ FILE OTHER LEFT,TOP,RIGHT,BOTTOM
//
// compares two pictures of one size inside the rectangle instead, on red, green and blue:
// exits 0 when at least one pixel there differs (a screen drew something else), 1 when the
// two are the same there.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Fatal.h"
#include "base/Text.h"
#include "image/MemoryImageFile.h"
#include "io/File.h"

namespace {

std::string fileArgument;

struct Region {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    uint32_t argb = 0;
    bool any = false;       // "*": not checked
    bool somewhere = false; // "~": one pixel of the colour somewhere inside
    bool range = false;     // "~LOW-HIGH": one pixel whose channels lie between low and high
    bool absent = false;    // "!LOW-HIGH": no pixel whose channels lie between low and high
    int32_t pixels = 1;     // "/N" after a range: how many pixels count as found
    uint32_t argbHigh = 0;
    std::string text;

    bool matchesSomewhere(uint32_t pixel) const {
        if (!range) return ((pixel ^ argb) & 0x00FFFFFFu) == 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const uint32_t value = pixel >> shift & 0xFFu;
            if (value < (argb >> shift & 0xFFu) || value > (argbHigh >> shift & 0xFFu)) return false;
        }
        return true;
    }
};

bool parseColour(const std::string& text, uint32_t& argb) {
    if (text.size() != 8 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    argb = static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
    return true;
}

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "screenshot-check: %s: %s\n", fileArgument.c_str(), message.c_str());
    std::exit(1);
}

// The readers treat an image they cannot take as fatal; here that is a failed check.
void reportFatal(const FatalReport& report) { fail("cannot read the picture: " + wstringToUtf8(report.message)); }

bool parseInt(const std::string& text, int32_t& value) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    value = static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
    return true;
}

bool parseRegion(const std::string& text, Region& region) {
    region.text = text;
    size_t equals = text.find('=');
    if (equals == std::string::npos) {
        equals = text.find('~');
        if (equals == std::string::npos) {
            equals = text.find('!');
            if (equals == std::string::npos) return false;
            region.absent = true;
        }
        region.somewhere = true;
    }
    std::string colour = text.substr(equals + 1);
    const size_t slash = colour.find('/');
    if (slash != std::string::npos) {
        if (!region.somewhere || !parseInt(colour.substr(slash + 1), region.pixels) || region.pixels < 1) return false;
        colour.resize(slash);
    }
    region.any = colour == "*" && !region.somewhere;
    region.range = region.somewhere && colour.size() == 17 && colour[8] == '-';
    if (region.range) {
        if (!parseColour(colour.substr(0, 8), region.argb) || !parseColour(colour.substr(9), region.argbHigh))
            return false;
    } else if (region.absent || slash != std::string::npos || (!region.any && !parseColour(colour, region.argb))) {
        return false;
    }

    int32_t* fields[4] = {&region.left, &region.top, &region.right, &region.bottom};
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const size_t end = i < 3 ? text.find(',', start) : equals;
        if (end == std::string::npos || end > equals || !parseInt(text.substr(start, end - start), *fields[i]))
            return false;
        start = end + 1;
    }
    return region.left < region.right && region.top < region.bottom;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Reads a TGA or BMP picture; any failure ends the check.
MemoryImageFile::DecodedImage readPicture(const std::string& name) {
    fileArgument = name;
    File file(fileNameToWString(name), File::MODE_READ);
    if (!file.bOpen) fail("cannot open the file");
    // Larger than any picture the readers accept, so never worth reading.
    if (file.size > uint64_t(IMAGE_MAX_PIXELS) * 4 + 1024) fail("the file is too large for a picture");
    std::vector<uint8_t> bytes(file.size);
    if (file.read(bytes.data(), static_cast<int32_t>(bytes.size())) != static_cast<int32_t>(bytes.size()))
        fail("cannot read the whole file");

    MemoryImageFile::DecodedImage image;
    if (endsWith(name, ".tga"))
        MemoryImageFile::loadTGA(bytes.data(), static_cast<uint32_t>(bytes.size()), false, image);
    else if (endsWith(name, ".bmp"))
        MemoryImageFile::loadBMP(bytes.data(), static_cast<uint32_t>(bytes.size()), false, image);
    else
        fail("the name ends neither in .tga nor in .bmp");
    return image;
}

// The --differ form: whether two pictures differ anywhere inside a rectangle.
int checkDiffer(const std::string& first, const std::string& second, const std::string& rectangle) {
    Region region;
    if (!parseRegion(rectangle + "=*", region)) fail("not a rectangle: " + rectangle);
    const MemoryImageFile::DecodedImage a = readPicture(first);
    const MemoryImageFile::DecodedImage b = readPicture(second);
    fileArgument = first;
    if (a.width != b.width || a.height != b.height) fail("the two pictures differ in size");
    if (region.right > a.width || region.bottom > a.height) fail("the rectangle leaves the picture");
    uint64_t differing = 0;
    for (int32_t y = region.top; y < region.bottom; ++y)
        for (int32_t x = region.left; x < region.right; ++x) {
            const size_t at = static_cast<size_t>(y) * a.width + x;
            if (((a.pixels[at].argb ^ b.pixels[at].argb) & 0x00FFFFFFu) != 0) ++differing;
        }
    if (differing == 0) {
        std::fprintf(stderr, "screenshot-check: %s and %s are the same in %s\n", first.c_str(), second.c_str(),
                     rectangle.c_str());
        return 1;
    }
    std::printf("screenshot-check: %s and %s differ in %" PRIu64 " pixels of %s\n", first.c_str(), second.c_str(),
                differing, rectangle.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    setFatalHandler(&reportFatal);
    if (argc == 5 && std::string(argv[1]) == "--differ") return checkDiffer(argv[2], argv[3], argv[4]);
    if (argc < 5) {
        std::fprintf(stderr, "usage: screenshot-check FILE WIDTH HEIGHT LEFT,TOP,RIGHT,BOTTOM=AARRGGBB...\n"
                             "       screenshot-check --differ FILE OTHER LEFT,TOP,RIGHT,BOTTOM\n");
        return 2;
    }
    fileArgument = argv[1];

    int32_t width = 0, height = 0;
    if (!parseInt(argv[2], width) || !parseInt(argv[3], height)) fail("the size must be two whole numbers");
    std::vector<Region> regions(static_cast<size_t>(argc - 4));
    for (int i = 4; i < argc; ++i)
        if (!parseRegion(argv[i], regions[static_cast<size_t>(i - 4)]))
            fail(std::string("not a rectangle with a colour: ") + argv[i]);

    MemoryImageFile::DecodedImage image = readPicture(fileArgument);

    if (image.width != width || image.height != height)
        fail("the picture is " + std::to_string(image.width) + "x" + std::to_string(image.height) + ", expected " +
             std::to_string(width) + "x" + std::to_string(height));

    const uint32_t compared = image.bHasAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
    std::vector<uint64_t> differing(regions.size(), 0);
    bool anyDifference = false;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // The last rectangle holding the pixel says what it should be.
            size_t owner = regions.size();
            for (size_t r = regions.size(); r-- > 0;) {
                const Region& region = regions[r];
                if (region.somewhere) continue;
                if (x >= region.left && x < region.right && y >= region.top && y < region.bottom) {
                    owner = r;
                    break;
                }
            }
            if (owner == regions.size())
                fail("no rectangle covers the pixel (" + std::to_string(x) + "," + std::to_string(y) + ")");
            if (regions[owner].any) continue;
            const uint32_t actual = image.pixels[static_cast<size_t>(y) * width + x].argb;
            if (((actual ^ regions[owner].argb) & compared) == 0) continue;
            if (!anyDifference) {
                char text[160];
                std::snprintf(text, sizeof text, "first differing pixel (%d,%d) is %08" PRIX32 ", expected %08" PRIX32,
                              x, y, actual & compared, regions[owner].argb & compared);
                std::fprintf(stderr, "screenshot-check: %s: %s\n", fileArgument.c_str(), text);
            }
            anyDifference = true;
            ++differing[owner];
        }
    }
    for (size_t r = 0; r < regions.size(); ++r) {
        const Region& region = regions[r];
        if (!region.somewhere) continue;
        int32_t matching = 0;
        for (int32_t y = std::max(region.top, 0); y < std::min(region.bottom, height) && matching < region.pixels; ++y)
            for (int32_t x = std::max(region.left, 0); x < std::min(region.right, width) && matching < region.pixels; ++x)
                matching += region.matchesSomewhere(image.pixels[static_cast<size_t>(y) * width + x].argb);
        const bool found = matching >= region.pixels;
        if (found == region.absent) {
            if (region.pixels == 1)
                std::fprintf(stderr, "screenshot-check: %s: %s pixel of the colour in %s\n", fileArgument.c_str(),
                             region.absent ? "a" : "no", region.text.c_str());
            else
                std::fprintf(stderr, "screenshot-check: %s: %s %d pixels of the colour in %s\n", fileArgument.c_str(),
                             region.absent ? "at least" : "fewer than", region.pixels, region.text.c_str());
            anyDifference = true;
        }
    }
    if (anyDifference) {
        for (size_t r = 0; r < regions.size(); ++r)
            if (differing[r] > 0)
                std::fprintf(stderr, "screenshot-check: %s: %" PRIu64 " pixels differ in %s\n", fileArgument.c_str(),
                             differing[r], regions[r].text.c_str());
        return 1;
    }
    std::printf("screenshot-check: %s: %dx%d, every pixel as expected%s\n", fileArgument.c_str(), width, height,
                image.bHasAlpha ? "" : " (no alpha in the file)");
    return 0;
}
