// A bounded window over the mounted archive file for entries stored uncompressed.
#include "files/WadSliceStream.h"

#include <algorithm>
#include <new>

namespace {

// The freed streams of this thread, each block's first bytes linking to the next.
constexpr int kKeptStreams = 8;
struct FreeStreams {
    void* first = nullptr;
    int count = 0;
    ~FreeStreams() {
        while (first) {
            void* next = *static_cast<void**>(first);
            ::operator delete(first);
            first = next;
        }
        // A stream dropped later in the thread's ending goes straight back to the heap.
        count = kKeptStreams;
    }
};
thread_local FreeStreams freeStreams;

} // namespace

void* WadSliceStream::operator new(size_t bytes) {
    FreeStreams& kept = freeStreams;
    if (bytes == sizeof(WadSliceStream) && kept.first) {
        void* block = kept.first;
        kept.first = *static_cast<void**>(block);
        --kept.count;
        return block;
    }
    return ::operator new(bytes);
}

void WadSliceStream::operator delete(void* memory, size_t bytes) {
    FreeStreams& kept = freeStreams;
    if (memory && bytes == sizeof(WadSliceStream) && kept.count < kKeptStreams) {
        *static_cast<void**>(memory) = kept.first;
        kept.first = memory;
        ++kept.count;
        return;
    }
    ::operator delete(memory);
}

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
