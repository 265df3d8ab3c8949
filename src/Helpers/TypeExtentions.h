#pragma once
// Readable type names for messages and logs: "int", "string", "vector<string>" in
// place of what the compiler spells, and the "Full.Type.Name, Assembly" form.
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace platform::json {
struct TypeInfo;
}

namespace Helpers {

class TypeExtentions {
public:
    // The short name, a built-in type as its keyword; a template as its short name
    // and the readable names of its arguments ("map<string, int>"). Arguments that
    // only repeat a default (allocators, traits, comparers) are left out.
    static std::string ReadableName(const std::type_info& type);
    template <class T>
    static std::string ReadableName() { return ReadableName(typeid(T)); }
    // The same for a dotted or "::" type name as text ("System.Int32" -> "int").
    static std::string ReadableName(std::string_view typeName);

    // "Full.Type.Name, Assembly": the assembly the type is registered with for JSON,
    // else its top namespace; a type outside any namespace is its name alone.
    static std::string TypeAndAssemblyName(const std::type_info& type);
    template <class T>
    static std::string TypeAndAssemblyName() { return TypeAndAssemblyName(typeid(T)); }

    // Every concrete type that can be used as a T. C++ has no list of a program's
    // classes, so these are the game's registered types (every one concrete),
    // ordered by full name.
    static std::vector<const platform::json::TypeInfo*> GetClassesImplementedAnInterface(const std::type_info& type);
    template <class T>
    static std::vector<const platform::json::TypeInfo*> GetClassesImplementedAnInterface() {
        return GetClassesImplementedAnInterface(typeid(T));
    }
};

} // namespace Helpers
