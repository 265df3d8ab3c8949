#pragma once
// The asset and label names the definitions hold, each with the path of its record:
// the resources task preloads the templates, and the catalogue must know every one.
#include <string>
#include <vector>

#include "Definitions/DefinitionsHolder.h"

namespace Definitions {

struct NamedAsset {
    std::string Path;
    std::string Name;
};

struct DefinitionAssetNames {
    std::vector<NamedAsset> Sprites;
    std::vector<NamedAsset> Templates;
    // Localization keys: speech texts and the "ShopBlock_Name_" titles of the shop blocks.
    std::vector<NamedAsset> Labels;
};

// Empty names are left out (an empty IconButton means "use Icon").
DefinitionAssetNames CollectAssetNames(const DefinitionsHolder& defs);

} // namespace Definitions
