#pragma once
// The one set of JSON settings both serializers share, and the read/write steps
// they run under it. The settings are applied per call through a JsonContextScope,
// so one serializer can be used from several threads at once.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Base/Exceptions.h"
#include "Json/Json.h"

namespace Core::Client {

struct JsonSettings {
    bool Indented = true;
    bool TypeNames = true;
    // Null: every registered type under its registered name.
    std::shared_ptr<const platform::json::ITypeBinder> Binder;
};

namespace detail {

inline platform::json::JsonContext ContextOf(const JsonSettings& settings) {
    return platform::json::JsonContext{settings.Binder.get(), settings.TypeNames};
}

template <class T>
std::string SerializeToString(const JsonSettings& settings, const T& value) {
    namespace pj = platform::json;
    pj::JsonContextScope scope(ContextOf(settings));
    // Straight to the text, no tree: the bytes are those of dumping the tree.
    // Room for the largest text this thread wrote so far: a save grows its string once.
    thread_local size_t expected = 4096;
    std::string text;
    text.reserve(expected);
    pj::TextWriter out(text, settings.Indented ? 2 : -1);
    if constexpr (std::is_polymorphic_v<T>) {
        // The root is written with its run-time type's fields but never gets "$type".
        const pj::TypeInfo* info = pj::TypeRegistry::Instance().FindByType(typeid(value));
        if (info) {
            out.BeginObject();
            info->WriteText(dynamic_cast<const void*>(&value), out);
            out.EndObject();
        } else if constexpr (pj::HasFields<T>::value) {
            pj::WriteText(value, out);
        } else {
            throw platform::InvalidOperationException("Type is not registered for serialization: " +
                                                      platform::QualifiedTypeNameOf(value));
        }
    } else {
        pj::WriteText(value, out);
    }
    expected = std::max(expected, text.size() + text.size() / 8);
    return text;
}

template <class T>
std::shared_ptr<T> DeserializeFromString(const JsonSettings& settings, const std::string& text) {
    namespace pj = platform::json;
    pj::JsonContextScope scope(ContextOf(settings));
    // Records are filled straight from the text; "null" leaves the pointer empty. A
    // polymorphic root is created from its "$type" like any member behind a base pointer.
    return pj::FromText<std::shared_ptr<T>>(text);
}

inline std::vector<uint8_t> ToBytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }
inline std::string FromBytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

} // namespace detail

// What both serializers do under their settings; they differ only in how they are made.
class JsonSerializerBase {
public:
    template <class T>
    std::string SerializeString(const T& value) const { return detail::SerializeToString(_settings, value); }

    // UTF-8 bytes of the text, no byte-order mark.
    template <class T>
    std::vector<uint8_t> Serialize(const T& value) const { return detail::ToBytes(SerializeString(value)); }

    // The literal null gives nullptr. Malformed text or a value of the wrong shape
    // raises JsonException; a refused "$type" InvalidOperationException.
    template <class T>
    std::shared_ptr<T> DeserializeString(const std::string& text) const {
        return detail::DeserializeFromString<T>(_settings, text);
    }

    template <class T>
    std::shared_ptr<T> Deserialize(const std::vector<uint8_t>& bytes) const {
        return DeserializeString<T>(detail::FromBytes(bytes));
    }

    const JsonSettings& Settings() const { return _settings; }

protected:
    JsonSerializerBase() = default;
    explicit JsonSerializerBase(JsonSettings settings) : _settings(std::move(settings)) {}
    JsonSettings _settings;
};

} // namespace Core::Client
