// A bounded window over the mounted archive file for entries stored uncompressed.
#include "files/WadSliceStream.h"

#include <algorithm>

WadSliceStream::WadSliceStream(const File& archive, uint32_t offset, uint32_t size)
    : size(size), archive_(archive), offset_(offset) {}

int32_t WadSliceStream::read(void* buffer, int32_t count) {
    if (count <= 0 || position_ >= size) return 0;
    uint32_t wanted = std::min(static_cast<uint32_t>(count), size - position_);
    int32_t got = archive_.readAt(buffer, static_cast<int32_t>(wanted), offset_ + position_);
    if (got > 0) position_ += static_cast<uint32_t>(got);
    return got;
}

void WadSliceStream::seek(int32_t offset) { position_ = offset < 0 ? size : static_cast<uint32_t>(offset); }
