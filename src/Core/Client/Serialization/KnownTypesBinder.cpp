/*
 * Translates between the assembly and type names in JSON text and registered types, refusing what
 * is not allowed. KnownTypesBinder checks both names against its lists in each direction, while
 * the editor's binder works with one fixed assembly. Reading ends in Resolve, which accepts only a
 * registered type.
 */
#include "Core/Client/Serialization/KnownTypesBinder.h"

#include <algorithm>

#include "Base/Exceptions.h"

namespace Core::Client {

namespace {
// The name alone is not enough: a type registered under another assembly is refused like an
// unknown one.
const platform::json::TypeInfo& Resolve(const std::string& assembly, const std::string& typeName) {
    // The registry is the closed set of creatable types; a name outside it is an error.
    const platform::json::TypeInfo* info = platform::json::TypeRegistry::Instance().FindByName(typeName);
    if (!info || info->Assembly != assembly)
        throw platform::JsonException("Could not find type '" + typeName + "' in assembly '" + assembly + "'.");
    return *info;
}
} // namespace

bool KnownTypesBinder::IsAllowedNamespace(const std::string& typeName) const {
    // The prefixes end in a dot, so "Game.Shop" passes and "GameTools.Shop" does not.
    return std::any_of(_allowedNamespaces.begin(), _allowedNamespaces.end(),
                       [&](const std::string& ns) { return typeName.starts_with(ns); });
}

// The two lists are checked independently, so "Game" with "Definitions.Item" passes both, and
// Resolve then decides by the registered assembly. A name off the lists raises
// InvalidOperationException, an unregistered one JsonException.
const platform::json::TypeInfo& KnownTypesBinder::BindToType(const std::string& assembly,
                                                             const std::string& typeName) const {
    if (std::find(_allowedAssemblyNames.begin(), _allowedAssemblyNames.end(), assembly) == _allowedAssemblyNames.end())
        throw platform::InvalidOperationException("Not allowed BindToType from different assembly: " + assembly);
    if (!IsAllowedNamespace(typeName))
        throw platform::InvalidOperationException("Not allowed BindToType type: " + typeName);
    return Resolve(assembly, typeName);
}

// Applies the reading rules while writing, so a type that BindToType would refuse fails at save
// time and not at the next load.
std::pair<std::string, std::string> KnownTypesBinder::BindToName(const platform::json::TypeInfo& type) const {
    if (std::find(_allowedAssemblyNames.begin(), _allowedAssemblyNames.end(), type.Assembly) ==
        _allowedAssemblyNames.end())
        throw platform::InvalidOperationException("Not allowed BindToName from different assembly: " + type.Assembly);
    if (!IsAllowedNamespace(type.FullName))
        throw platform::InvalidOperationException("Not allowed BindToType type: " + type.FullName);
    return {type.Assembly, type.FullName};
}

// The assembly named in the text is ignored; the type is looked up in "Definitions" whatever it
// says.
const platform::json::TypeInfo& EditorKnownTypesBinder::BindToType(const std::string&,
                                                                   const std::string& typeName) const {
    return Resolve(AllowedAssemblyName, typeName);
}

std::pair<std::string, std::string> EditorKnownTypesBinder::BindToName(const platform::json::TypeInfo& type) const {
    if (type.Assembly != AllowedAssemblyName)
        throw platform::Exception("Trying to serialize type " + type.FullName + " from not allowed assembly");
    return {AllowedAssemblyName, type.FullName};
}

} // namespace Core::Client
