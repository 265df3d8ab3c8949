#pragma once
// Composite formatting as texts and labels use it, invariant culture:
//   Format("{0} of {1}", 3, 10)   -> "3 of 10"
//   Format("{1:00}:{0:00}", 5, 7) -> "07:05"
//   Format("{0:F0}", 12.5)        -> "13" (ties away from zero)
// Items are {index[,alignment][:format]}; "{{" and "}}" are braces. Numbers take the
// standard formats D, F, N, E, G, P, X (with a precision) and custom masks (0 # . , %
// per mille, E0, quotes, backslash escapes and up to three sections positive;negative;zero);
// strings and bools ignore the format.
// A double is first taken to 15 significant digits (7 for a float), rounded half away
// from zero, and every format works on those digits; integers keep all their digits.
// Never throws: an item that is malformed, names a missing argument or has a format
// its value cannot take stays as written, and a warning is logged.
// Short results are built on the stack: a call allocates at most the result text.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Helpers {

// One argument of one formatting call. A string argument given as a view, a C string or
// an lvalue std::string is referenced, not copied: the argument lives only for the call.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Double, Float, Bool, String };

    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    FormatArg(T v) : _bits(static_cast<int>(sizeof(T) * 8)) {
        if constexpr (std::is_signed_v<T>) {
            _kind = Kind::Signed;
            _signed = v;
        } else {
            _kind = Kind::Unsigned;
            _unsigned = v;
        }
    }
    FormatArg(bool v) : _kind(Kind::Bool), _bool(v) {}
    FormatArg(float v) : _kind(Kind::Float), _double(v) {}
    FormatArg(double v) : _kind(Kind::Double), _double(v) {}
    FormatArg(const char* v) : _kind(Kind::String), _view(v ? v : "") {}
    FormatArg(std::string_view v) : _kind(Kind::String), _view(v) {}
    FormatArg(const std::string& v) : _kind(Kind::String), _view(v) {}
    FormatArg(std::string&& v) : _kind(Kind::String), _owned(std::move(v)), _owns(true) {}
    template <class E>
        requires std::is_enum_v<E>
    FormatArg(E v) : FormatArg(static_cast<std::underlying_type_t<E>>(v)) {}

    Kind GetKind() const { return _kind; }
    int64_t Signed() const { return _signed; }
    uint64_t Unsigned() const { return _unsigned; }
    double Real() const { return _double; }  // a float argument widened exactly
    bool Bool() const { return _bool; }
    std::string_view String() const { return _owns ? std::string_view(_owned) : _view; }
    int Bits() const { return _bits; }

private:
    Kind _kind = Kind::Signed;
    int _bits = 64;
    int64_t _signed = 0;
    uint64_t _unsigned = 0;
    double _double = 0;
    bool _bool = false;
    std::string_view _view;
    std::string _owned;
    bool _owns = false;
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
