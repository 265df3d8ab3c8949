/*
 * Keeps type records in a table by full name, with an index from C++ type to the same records. Add
 * fills both and nothing removes entries, so pointers from the lookups last as long as the
 * registry.
 */
#include "Json/TypeRegistry.h"

#include <algorithm>

#include "Base/Exceptions.h"

namespace platform::json {

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(TypeInfo info) {
    auto existing = _byName.find(info.FullName);
    if (existing != _byName.end()) {
        // Repeating a registration keeps the first record.
        if (existing->second.Type == info.Type) return;
        throw InvalidOperationException("Type name registered twice: " + info.FullName);
    }
    // Name and type are copied out because info is moved from below.
    std::string name = info.FullName;
    const std::type_index type = info.Type;
    auto added = _byName.emplace(std::move(name), std::move(info)).first;
    // A type already indexed under another name keeps its first entry.
    _byType.emplace(type, &added->second);
}

const TypeInfo* TypeRegistry::FindByName(const std::string& fullName) const {
    auto it = _byName.find(fullName);
    return it == _byName.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::FindByType(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::AssignableTo(std::type_index type) const {
    std::vector<const TypeInfo*> found;
    for (const auto& [name, info] : _byName)
        if (info.Type == type || info.FindUpcast(type) != nullptr) found.push_back(&info);
    // Hash map order is unspecified; sorting makes the result repeatable.
    std::sort(found.begin(), found.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->FullName < b->FullName; });
    return found;
}

} // namespace platform::json
