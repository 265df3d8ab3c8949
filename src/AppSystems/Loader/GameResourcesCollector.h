#pragma once
// The templates a game session creates its world objects from, in a fixed order.
// Empty names and repeats are left in; the preload drops them.
#include <string>
#include <vector>

namespace Definitions {
class DefinitionsHolder;
}

namespace AppSystems {

class GameResourcesCollector {
public:
    static std::vector<std::string> GetAllTemplates(const Definitions::DefinitionsHolder& defs);
    // Without empty names and repeats, the first occurrence kept.
    static std::vector<std::string> Distinct(const std::vector<std::string>& names);
};

} // namespace AppSystems
