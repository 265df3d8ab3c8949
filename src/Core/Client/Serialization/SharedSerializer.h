#pragma once
// Reads the definitions and reads and writes the profile. Polymorphic members may
// only name the game's own types (KnownTypesBinder; EditorKnownTypesBinder for the
// definitions editor). Output is indented; null members are left out; "$type" comes
// first in an object whose run-time type differs from its declared type.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Core/Client/Serialization/SerializerSettings.h"

namespace Core::Client {

class SharedSerializer {
public:
    explicit SharedSerializer(bool defEditor = false);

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

    // Compact output that neither writes nor reads "$type".
    static SharedSerializer CreateUntypedSerializer();

    const JsonSettings& Settings() const { return _settings; }

private:
    explicit SharedSerializer(JsonSettings settings) : _settings(std::move(settings)) {}
    JsonSettings _settings;
};

} // namespace Core::Client
