/*
 * Chooses the type binder when a serializer is built; the untyped variant also turns off
 * indentation and type names, and the inherited read and write methods then work from these
 * settings.
 */
#include "Core/Client/Serialization/SharedSerializer.h"

#include "Core/Client/Serialization/KnownTypesBinder.h"

namespace Core::Client {

SharedSerializer::SharedSerializer(bool defEditor) {
    if (defEditor) _settings.Binder = std::make_shared<EditorKnownTypesBinder>();
    else _settings.Binder = std::make_shared<KnownTypesBinder>();
}

SharedSerializer SharedSerializer::CreateUntypedSerializer() {
    JsonSettings settings;
    settings.Indented = false;
    settings.TypeNames = false;
    settings.Binder = std::make_shared<KnownTypesBinder>();
    return SharedSerializer(std::move(settings));
}

} // namespace Core::Client
