// Secret bytes come from the platform's kernel source, 32 bits at a time.
#include "util/SecretBytes.h"

#include "plat/SecureRandom.h"

void fillSecretBytes(uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; i += 4) {
        const uint32_t word = plat::secureRandom32();
        for (size_t b = 0; b < 4 && i + b < count; ++b) bytes[i + b] = uint8_t(word >> (8 * b));
    }
}
