#pragma once

// std::to_chars of a floating-point value at a precision: exact, rounded half to even
// on the full binary value, and free of the locale. The C++ library of emscripten 3.1.6
// has no floating-point to_chars; its C library's printf is exact in the same way and
// knows no locale but "C", so in the browser it stands in, with the same digits.

#include <charconv>
#include <system_error>
#ifdef __EMSCRIPTEN__
#include <cstdio>
#endif

namespace sysproof {

template <class Float>
std::to_chars_result floatChars(char* first, char* last, Float value, std::chars_format format,
                                int precision) {
#ifdef __EMSCRIPTEN__
    const char* pattern = format == std::chars_format::scientific ? "%.*Le" : "%.*Lf";
    const int written = std::snprintf(first, static_cast<std::size_t>(last - first), pattern,
                                      precision, static_cast<long double>(value));
    if (written < 0 || written >= last - first) {
        return {last, std::errc::value_too_large};
    }
    return {first + written, std::errc{}};
#else
    return std::to_chars(first, last, value, format, precision);
#endif
}

}  // namespace sysproof
