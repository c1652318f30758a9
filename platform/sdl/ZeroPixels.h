// Transparent black for a texture's storage: a buffer that is kept and only grows, and that
// nothing writes, so its pages stay the system's shared zero page and making a texture from it
// neither clears nor faults in memory of its own. One per thread that makes textures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace plat::detail {

class ZeroPixels {
public:
    // At least `count` pixels of transparent black.
    const uint32_t* get(size_t count) {
        if (count > count_) {
            pixels_.reset(static_cast<uint32_t*>(std::calloc(count, sizeof(uint32_t))));
            if (!pixels_) throw std::bad_alloc();
            count_ = count;
        }
        return pixels_.get();
    }

private:
    struct Free {
        void operator()(uint32_t* pixels) const { std::free(pixels); }
    };
    std::unique_ptr<uint32_t[], Free> pixels_;
    size_t count_ = 0;
};

} // namespace plat::detail
