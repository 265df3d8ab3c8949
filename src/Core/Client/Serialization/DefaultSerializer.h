#pragma once
// The serializer of the preferences wrapper: the settings of SharedSerializer
// without the game's binder (any registered type may be named in "$type").
#include "Core/Client/Serialization/SerializerSettings.h"

namespace Core::Client {

class DefaultSerializer : public JsonSerializerBase {
public:
    DefaultSerializer() = default;
};

} // namespace Core::Client
