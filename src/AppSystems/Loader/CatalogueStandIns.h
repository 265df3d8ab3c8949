#pragma once
// The catalogue's templates, sprites and materials that no view has provided yet, as
// empty stand-ins, so that the loading steps that preload them go through before the
// views exist. What is registered already is left as it is; names outside the
// catalogue still fail to load. The composition root calls this once per process.
// Every stand-in is a view that shows nothing: their count is logged at start (the names
// at debug level), and a test pins the list so that it only shrinks as views land.
#include <string>
#include <vector>

namespace AppSystems {

// Returns the template names that got an empty stand-in, sorted.
std::vector<std::string> RegisterMissingCatalogueAssets();

} // namespace AppSystems
