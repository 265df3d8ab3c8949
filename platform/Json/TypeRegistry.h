#pragma once
// The closed set of concrete types that polymorphic members may hold. Each is
// known by its game type name (namespace-qualified, dotted) and the simple name of
// its assembly ("Definitions" or "Game"). Only registered types can ever be created
// from input.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Base/TypeName.h"

namespace platform::json {

using Json = nlohmann::ordered_json;
class TextWriter;

struct TypeInfo {
    std::string FullName;
    std::string Assembly;
    std::type_index Type = typeid(void);
    std::function<std::shared_ptr<void>()> Create;
    std::function<void(const Json&, void*)> Read;
    std::function<void(const void*, Json&)> Write;
    // The fields as members of the object the writer has open.
    std::function<void(const void*, TextWriter&)> WriteText;
    // Base type -> the same object with the pointer adjusted to that base.
    std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const std::shared_ptr<void>&)>> Upcasts;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    void Add(TypeInfo info);
    const TypeInfo* FindByName(const std::string& fullName) const;
    const TypeInfo* FindByType(std::type_index type) const;
    // Every registered type that can be used as `type` (itself or one of its
    // registered bases), by full name.
    std::vector<const TypeInfo*> AssignableTo(std::type_index type) const;

    // The concrete object (as created by Create) seen through one of its
    // registered bases; null when Base is not one of them.
    template <class Base>
    std::shared_ptr<Base> Upcast(const TypeInfo& info, const std::shared_ptr<void>& object) const {
        auto it = info.Upcasts.find(std::type_index(typeid(Base)));
        if (it == info.Upcasts.end()) return nullptr;
        return std::static_pointer_cast<Base>(it->second(object));
    }

private:
    std::unordered_map<std::string, TypeInfo> _byName;
    std::unordered_map<std::type_index, std::string> _byType;
};

} // namespace platform::json
