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
class TextReader;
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
    // The members of the object the reader has open (Json.h, ReadFieldsText).
    void (*ReadText)(TextReader&, void*, bool first, bool typed) = nullptr;
    // Base type -> the same object with the pointer adjusted to that base. A few
    // entries each: a list searched in order beats hashing the type's name per read.
    using UpcastFn = std::shared_ptr<void> (*)(const std::shared_ptr<void>&);
    std::vector<std::pair<std::type_index, UpcastFn>> Upcasts;

    UpcastFn FindUpcast(std::type_index base) const {
        for (const auto& [type, upcast] : Upcasts)
            if (type == base) return upcast;
        return nullptr;
    }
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
        auto upcast = info.FindUpcast(std::type_index(typeid(Base)));
        if (!upcast) return nullptr;
        return std::static_pointer_cast<Base>(upcast(object));
    }

private:
    std::unordered_map<std::string, TypeInfo> _byName;
    // Entries of _byName (their addresses are stable).
    std::unordered_map<std::type_index, const TypeInfo*> _byType;
};

} // namespace platform::json
