// Contact sheets made by the picture tests.
#include "ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include "PngFile.h"

namespace contact_sheet {

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
};

struct Sheet {
    std::vector<std::string> slots;
    int divisor = 1;
    std::map<std::string, Picture> filled;
};

std::map<std::string, Sheet>& sheets() {
    static std::map<std::string, Sheet> all;
    return all;
}

constexpr int kGap = 4;
constexpr int kColumns = 2;
constexpr uint32_t kGround = 0xFF404040u;

void write(const std::string& name, const Sheet& sheet) {
    int cellWidth = 0, cellHeight = 0;
    for (const auto& [slot, p] : sheet.filled) cellWidth = std::max(cellWidth, p.width), cellHeight = std::max(cellHeight, p.height);
    const int count = int(sheet.slots.size());
    const int rows = (count + kColumns - 1) / kColumns, columns = std::min(count, kColumns);
    const int width = columns * cellWidth + (columns + 1) * kGap, height = rows * cellHeight + (rows + 1) * kGap;
    std::vector<uint32_t> canvas(size_t(width) * size_t(height), kGround);
    for (int i = 0; i < count; ++i) {
        const Picture& p = sheet.filled.at(sheet.slots[size_t(i)]);
        const int x0 = kGap + (i % kColumns) * (cellWidth + kGap), y0 = kGap + (i / kColumns) * (cellHeight + kGap);
        for (int y = 0; y < p.height; ++y)
            std::copy_n(p.argb.begin() + long(y) * p.width, p.width, canvas.begin() + long(y0 + y) * width + x0);
    }
    const std::vector<uint8_t> png = encodePngRgb(canvas, width, height);
    const std::string path = std::string(std::getenv("QOV_CONTACT_SHEETS")) + "/" + name + ".png";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    std::fprintf(stderr, "contact sheet %s %s\n", path.c_str(), out ? "written" : "NOT WRITTEN");
}

} // namespace

bool wanted() {
    const char* folder = std::getenv("QOV_CONTACT_SHEETS");
    return folder && *folder;
}

void add(const std::string& name, const std::vector<std::string>& slots, int divisor, const std::string& slot,
         const std::vector<uint32_t>& picture, int width, int height, Box box) {
    if (!wanted() || picture.size() != size_t(width) * size_t(height)) return;
    Sheet& sheet = sheets()[name];
    if (sheet.slots.empty()) sheet.slots = slots, sheet.divisor = std::max(1, divisor);
    if (std::find(sheet.slots.begin(), sheet.slots.end(), slot) == sheet.slots.end()) return;
    if (box.right <= box.left || box.bottom <= box.top) box = Box{0, 0, width, height};
    box.left = std::clamp(box.left, 0, width), box.right = std::clamp(box.right, box.left, width);
    box.top = std::clamp(box.top, 0, height), box.bottom = std::clamp(box.bottom, box.top, height);
    Picture cut;
    const int d = sheet.divisor;
    cut.width = (box.right - box.left) / d, cut.height = (box.bottom - box.top) / d;
    for (int y = 0; y < cut.height; ++y)
        for (int x = 0; x < cut.width; ++x)
            cut.argb.push_back(picture[size_t(box.top + y * d) * size_t(width) + size_t(box.left + x * d)] | 0xFF000000u);
    sheet.filled[slot] = std::move(cut);
    if (sheet.filled.size() == sheet.slots.size()) write(name, sheet);
}

} // namespace contact_sheet
