#pragma once
// Type names for messages and "$type" values: the C++ namespaces mirror the game's
// dotted names, so "Definitions::Rewards::CurrencyRewardDef" reads back as
// "Definitions.Rewards.CurrencyRewardDef".
#include <string>
#include <string_view>
#include <typeinfo>

namespace platform {

// Namespace-qualified name with "." between the parts, without template noise
// beyond what the compiler prints.
std::string QualifiedTypeName(const std::type_info& type);
// The last part of the qualified name (no namespace).
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string QualifiedTypeName() { return QualifiedTypeName(typeid(T)); }
template <class T>
std::string ShortTypeName() { return ShortTypeName(typeid(T)); }

// The run-time (most derived) type of a polymorphic object.
template <class T>
std::string QualifiedTypeNameOf(const T& object) { return QualifiedTypeName(typeid(object)); }
template <class T>
std::string ShortTypeNameOf(const T& object) { return ShortTypeName(typeid(object)); }

} // namespace platform
