#pragma once
// Whether the test runs under AddressSanitizer, whose allocator and shadow memory change what
// a test can measure of memory and of the time a thread spends.

namespace ovtest {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool UnderAddressSanitizer = true;
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif

} // namespace ovtest
