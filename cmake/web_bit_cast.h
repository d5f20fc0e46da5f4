#pragma once
// Forced into every file of the WebAssembly build: emscripten 3.1.6's libc++
// has <bit> without std::bit_cast, which the core uses. The compiler's
// builtin does the same copy of the object's bits.

#include <bit>
#include <type_traits>

#ifndef __cpp_lib_bit_cast
namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

}  // namespace std
#endif
