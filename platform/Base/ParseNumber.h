#pragma once
// A whole text as one number, the way hand-typed values are read (console arguments,
// markup attributes): an optional leading '+', nothing after the number, and floating
// values finite. Locale-independent.
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace platform {

template <class N>
bool ParseNumber(std::string_view text, N& out) {
    static_assert(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>);
    if (text.empty()) return false;
    if (text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if constexpr (std::is_floating_point_v<N>) return std::isfinite(out);
    return true;
}

} // namespace platform
