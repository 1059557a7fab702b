// std::bit_cast for standard libraries that lack it (emscripten's libc++ 13).
// Force-included into the WebAssembly build only; the compiler's builtin does
// the work, so the result is the same bits as the standard function's.
#pragma once

#include <version>

#ifndef __cpp_lib_bit_cast
#include <type_traits>

namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

}  // namespace std
#endif
