/*
 * Supplies the non-template part of the JSON layer: type-name binding, number conversion, and
 * parsing and dumping. The context and the cache pointer are per thread, so a scope set on one
 * thread does not affect another. BindTypeName ties the binding together, going from the cache to
 * SplitTypeName and then the current binder.
 */
#include "Json/Json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "Log/Log.h"

namespace platform::json {

JsonContext& JsonContext::Current() {
    thread_local JsonContext context;
    return context;
}

const TypeInfo& RegistryBinder::BindToType(const std::string& assembly, const std::string& typeName) const {
    const TypeInfo* info = TypeRegistry::Instance().FindByName(typeName);
    // Both parts must match: a registered type named with another assembly fails with the same
    // message as an unknown one.
    if (!info || info->Assembly != assembly)
        throw JsonException("Could not load type '" + typeName + "' from assembly '" + assembly + "'.");
    return *info;
}

std::pair<std::string, std::string> RegistryBinder::BindToName(const TypeInfo& type) const {
    return {type.Assembly, type.FullName};
}

namespace detail {

void WarnNonFinite(double value) {
    static const Logger log = Log::ForContext("Json");
    log.Warning("Non-finite number {value} written as the nearest finite value", value);
}

void WarnOutOfRange(double value) {
    static const Logger log = Log::ForContext("Json");
    log.Warning("Number {value} beyond single precision read as the nearest finite value", value);
}

float NarrowToFloat(double value) {
    // Finite values only: 1e39 becomes the largest float, while infinities and NaN skip the clamp
    // and go through the cast.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
        WarnOutOfRange(value);
        return value > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    }
    return static_cast<float>(value);
}

double ShortestDouble(float value) {
    char buf[32];
    // to_chars gives the shortest decimal that identifies the float. For 0.1f that is "0.1", read
    // back as the double 0.1, where plain widening would print as 0.10000000149011612.
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    double d = std::strtod(std::string(buf, result.ptr).c_str(), nullptr);
    // Keep the exact widening should the decimal round to a neighbouring float.
    return static_cast<float>(d) == value ? d : static_cast<double>(value);
}

void ThrowRead(const std::string& what) { throw JsonException(what); }

// Splits at the first comma: "A.B, Defs" gives the name "A.B" and the assembly "Defs", with
// surrounding spaces trimmed from the assembly. Without a comma the assembly is cleared.
std::string SplitTypeName(const std::string& value, std::string& assembly) {
    auto comma = value.find(',');
    if (comma == std::string::npos) {
        assembly.clear();
        return value;
    }
    std::string name = value.substr(0, comma);
    size_t start = value.find_first_not_of(' ', comma + 1);
    assembly = start == std::string::npos ? std::string() : value.substr(start);
    while (!assembly.empty() && assembly.back() == ' ') assembly.pop_back();
    return name;
}

const ITypeBinder& CurrentBinder() {
    static const RegistryBinder fallback;
    const ITypeBinder* binder = JsonContext::Current().Binder;
    return binder ? *binder : fallback;
}

// Returns a reference to the pointer so that JsonContextScope can install its own cache and
// restore the outer one.
TypeNameCache*& CurrentTypeNameCache() {
    thread_local TypeNameCache* cache = nullptr;
    return cache;
}

const TypeInfo& BindTypeName(std::string_view value) {
    const ITypeBinder& binder = CurrentBinder();
    TypeNameCache* cache = CurrentTypeNameCache();
    // The binder is compared too, because another binder may map the same text to a different type
    // or refuse it.
    if (cache && cache->Type && cache->Binder == &binder && cache->Text == value) return *cache->Type;
    std::string assembly;
    const std::string name = SplitTypeName(std::string(value), assembly);
    const TypeInfo& info = binder.BindToType(assembly, name);
    // Filled only after binding succeeds, so a throwing binder leaves the previous entry intact.
    // The cache keeps a pointer, so the bound TypeInfo must outlive the scope.
    if (cache) {
        cache->Binder = &binder;
        cache->Text = value;
        cache->Type = &info;
    }
    return info;
}

} // namespace detail

// Converts the library's exceptions, so callers need to catch only JsonException for malformed
// text.
Json Parse(const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw JsonException(e.what());
    }
}

// Invalid UTF-8 in a string must not make a save fail: it is written as U+FFFD.
std::string Dump(const Json& j, int indent) { return j.dump(indent, ' ', false, Json::error_handler_t::replace); }

} // namespace platform::json
