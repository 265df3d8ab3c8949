#pragma once

namespace platform {

// Where the build found the shipped assets and wrote the generated ones. Kept out of the
// compile flags of every other file so that builds of two checkouts share compiled objects.
const char* SourceAssetsFolder();
const char* BuildAssetsFolder();

} // namespace platform
