// QOV_ADDRESS_SANITIZER is defined in builds with AddressSanitizer: GCC names them with a
// macro, Clang as a feature.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define QOV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QOV_ADDRESS_SANITIZER 1
#endif
#endif
