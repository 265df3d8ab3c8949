#pragma once
// The serializer of the preferences wrapper: the settings of SharedSerializer
// without the game's binder (any registered type may be named in "$type").
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Core/Client/Serialization/SerializerSettings.h"

namespace Core::Client {

class DefaultSerializer {
public:
    DefaultSerializer() = default;

    template <class T>
    std::string SerializeString(const T& value) const { return detail::SerializeToString(_settings, value); }

    template <class T>
    std::vector<uint8_t> Serialize(const T& value) const { return detail::ToBytes(SerializeString(value)); }

    template <class T>
    std::shared_ptr<T> DeserializeString(const std::string& text) const {
        return detail::DeserializeFromString<T>(_settings, text);
    }

    template <class T>
    std::shared_ptr<T> Deserialize(const std::vector<uint8_t>& bytes) const {
        return DeserializeString<T>(detail::FromBytes(bytes));
    }

    const JsonSettings& Settings() const { return _settings; }

private:
    JsonSettings _settings;
};

} // namespace Core::Client
