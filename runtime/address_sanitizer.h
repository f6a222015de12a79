#pragma once

namespace Runtime
{

/// Whether this build runs under AddressSanitizer. GCC says so with `__SANITIZE_ADDRESS__`, clang only
/// through `__has_feature`.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool ADDRESS_SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool ADDRESS_SANITIZED = true;
#else
inline constexpr bool ADDRESS_SANITIZED = false;
#endif
#else
inline constexpr bool ADDRESS_SANITIZED = false;
#endif

} // namespace Runtime
