#pragma once
// Composite formatting as texts and labels use it, invariant culture:
//   Format("{0} of {1}", 3, 10)   -> "3 of 10"
//   Format("{1:00}:{0:00}", 5, 7) -> "07:05"
//   Format("{0:F0}", 12.5)        -> "13" (ties away from zero)
// Items are {index[,alignment][:format]}; "{{" and "}}" are braces. Numbers take the
// standard formats D, F, N, E, G, P, X (with a precision) and custom masks of 0, #,
// ".", "," and "%"; strings and bools ignore the format.
// Never throws: an item that is malformed, names a missing argument or has a format
// its value cannot take stays as written, and a warning is logged.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Helpers {

class FormatArg {
public:
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    FormatArg(T v) {
        if constexpr (std::is_signed_v<T>) _value = static_cast<int64_t>(v);
        else _value = static_cast<uint64_t>(v);
        _bits = sizeof(T) * 8;
    }
    FormatArg(bool v) : _value(v) {}
    FormatArg(float v) : _value(v) {}
    FormatArg(double v) : _value(v) {}
    FormatArg(const char* v) : _value(std::string(v ? v : "")) {}
    FormatArg(std::string v) : _value(std::move(v)) {}
    FormatArg(std::string_view v) : _value(std::string(v)) {}
    template <class E>
        requires std::is_enum_v<E>
    FormatArg(E v) : FormatArg(static_cast<std::underlying_type_t<E>>(v)) {}

    using Value = std::variant<int64_t, uint64_t, double, float, bool, std::string>;
    const Value& Get() const { return _value; }
    int Bits() const { return _bits; }

private:
    Value _value;
    int _bits = 64;
};

// One value on its own with a format ("F2", "00", ""); false when the format does not apply.
bool TryFormatValue(const FormatArg& value, std::string_view format, std::string& out);

std::string FormatArgs(std::string_view text, std::span<const FormatArg> args);

template <class... A>
std::string Format(std::string_view text, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatArgs(text, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(text, list);
    }
}

} // namespace Helpers
