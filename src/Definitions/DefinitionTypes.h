#pragma once
// The closed set of concrete records that polymorphic members of the definitions may
// hold. Registration is explicit (the loader calls it before reading) so that nothing
// depends on static initialisers surviving the static library.
#include <string>
#include <vector>

namespace Definitions {

inline constexpr const char* AssemblyName = "Definitions";

// Registers every concrete polymorphic record once; later calls do nothing.
void RegisterDefinitionTypes();
// Their "$type" names (without the assembly), in registration order.
const std::vector<std::string>& RegisteredDefinitionTypeNames();

} // namespace Definitions
