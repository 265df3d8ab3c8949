/*
 * Hands out two folder paths fixed when this code is compiled.
 */
#include "Assets/AssetFolders.h"

namespace platform {

const char* SourceAssetsFolder() { return DRAVOLT_SOURCE_ASSETS; }
const char* BuildAssetsFolder() { return DRAVOLT_BUILD_ASSETS; }

} // namespace platform
