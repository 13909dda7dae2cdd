#pragma once
// Fills in what the web toolchain's libc++ 13 lacks of the C++20 library the
// game uses; the web build puts it in front of every source file. Each piece
// steps aside where the library has it.

#include <bit>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

// Floating-point <charconv> (libc++ has only the integer forms before 14):
// the shortest decimal that reads back the same, and plain decimal reading.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) {
    char text[32];
    int length = 0;
    for (int digits = 1; digits <= 9; ++digits) {
        length = snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (strtof(text, nullptr) == value) break;
    }
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    memcpy(first, text, size_t(length));
    return {first + length, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    char text[64];
    const size_t length = size_t(last - first) < sizeof text - 1 ? size_t(last - first) : sizeof text - 1;
    memcpy(text, first, length);
    text[length] = '\0';
    // Plain decimals only, as std::from_chars reads them: no spaces, no '+'.
    if (length == 0 || text[0] == ' ' || text[0] == '+' || text[0] == '\t') return {first, errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const double read = strtod(text, &end);
    if (end == text) return {first, errc::invalid_argument};
    if (errno == ERANGE) return {first + (end - text), errc::result_out_of_range};
    value = read;
    return {first + (end - text), errc()};
}
}  // namespace std
#endif
