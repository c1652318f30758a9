// The in-memory stream of an inflated archive entry.
#include "files/WadEntryStream.h"

#include <algorithm>
#include <cstring>

WadEntryStream::WadEntryStream(std::unique_ptr<uint8_t[]> data, uint32_t size) : size(size), data_(std::move(data)) {}

int32_t WadEntryStream::read(void* buffer, int32_t count) {
    if (count <= 0 || position_ >= size) return 0;
    uint32_t n = std::min(static_cast<uint32_t>(count), size - position_);
    std::memcpy(buffer, data_.get() + position_, n);
    position_ += n;
    return static_cast<int32_t>(n);
}

void WadEntryStream::seek(int32_t offset) {
    // A negative position is as far from the data as one beyond the end.
    position_ = offset < 0 ? size : static_cast<uint32_t>(offset);
}
