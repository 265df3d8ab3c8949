#pragma once
// Reads the definitions and reads and writes the profile. Polymorphic members may
// only name the game's own types (KnownTypesBinder; EditorKnownTypesBinder for the
// definitions editor). Output is indented; null members are left out; "$type" comes
// first in an object whose run-time type differs from its declared type.
#include "Core/Client/Serialization/SerializerSettings.h"

namespace Core::Client {

class SharedSerializer : public JsonSerializerBase {
public:
    explicit SharedSerializer(bool defEditor = false);

    // Compact output that neither writes nor reads "$type".
    static SharedSerializer CreateUntypedSerializer();

private:
    explicit SharedSerializer(JsonSettings settings) : JsonSerializerBase(std::move(settings)) {}
};

} // namespace Core::Client
