// The kernel's random source through getrandom, with the random device as a fallback.
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>

#include "plat/SecureRandom.h"

namespace plat {

uint32_t secureRandom32() {
    uint32_t value = 0;
    size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = ::getrandom(reinterpret_cast<char*>(&value) + got, sizeof value - got, 0);
        if (n > 0) {
            got += static_cast<size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            // No kernel source (very old systems): fall back to the random device.
            const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                while (got < sizeof value) {
                    const ssize_t r = ::read(fd, reinterpret_cast<char*>(&value) + got, sizeof value - got);
                    if (r <= 0) break;
                    got += static_cast<size_t>(r);
                }
                ::close(fd);
            }
            break;
        }
    }
    return value;
}

} // namespace plat
