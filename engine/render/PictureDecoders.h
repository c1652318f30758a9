// The few long-lived worker threads that read, inflate and decode pictures asked for ahead of
// their first use (Texture::decodeAhead). A thread made per picture cost the game thread its
// start (the thread's stack mapped, the thread cloned) when a planet's pictures were asked for,
// and its end (the stack unmapped, which stops every core for the flush of its mappings) when
// the picture was taken: some fifty each at a game's first planet.
//
// Threads: run() is called on the game thread; the jobs run on the workers in the order handed
// over, several side by side. The workers live as long as the process and are never joined: a
// process forked after they started (a death test's child) has none of them, and would wait for
// ever on a join at its exit.
#pragma once

#include <functional>
#include <future>
#include <utility>

#include "image/MemoryImageFile.h"

namespace picture_decoders {

// Hands `job` to the workers (started at the first call); its result comes through the future.
std::future<MemoryImageFile::DecodedImage> run(std::function<MemoryImageFile::DecodedImage()> job);

} // namespace picture_decoders
