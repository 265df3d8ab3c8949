#pragma once
// Admits in "$type" only types of the game's own assemblies and namespaces.
#include <string>
#include <vector>

#include "Json/Json.h"

namespace Core::Client {

class KnownTypesBinder : public platform::json::ITypeBinder {
public:
    const platform::json::TypeInfo& BindToType(const std::string& assembly, const std::string& typeName) const override;
    std::pair<std::string, std::string> BindToName(const platform::json::TypeInfo& type) const override;

private:
    bool IsAllowedNamespace(const std::string& typeName) const;

    std::vector<std::string> _allowedNamespaces{"Definitions.", "Game."};
    std::vector<std::string> _allowedAssemblyNames{"Definitions", "Game"};
};

// The definitions editor's binder: everything lives in "Definitions".
class EditorKnownTypesBinder : public platform::json::ITypeBinder {
public:
    static constexpr const char* AllowedAssemblyName = "Definitions";

    const platform::json::TypeInfo& BindToType(const std::string& assembly, const std::string& typeName) const override;
    std::pair<std::string, std::string> BindToName(const platform::json::TypeInfo& type) const override;
};

} // namespace Core::Client
