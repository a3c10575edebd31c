#pragma once
// Whether the tests are built with the address sanitizer, whose memory and
// address space are its own rather than the program's: VARN_TEST_UNDER_ASAN
// is defined then. g++ says so by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define VARN_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARN_TEST_UNDER_ASAN 1
#endif
#endif
