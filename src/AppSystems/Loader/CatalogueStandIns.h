#pragma once
// The catalogue's templates, sprites and materials that no view has provided yet, as
// empty stand-ins, so that the loading steps that preload them go through before the
// views exist. What is registered already is left as it is; names outside the
// catalogue still fail to load. The composition root calls this once per process.
namespace AppSystems {

void RegisterMissingCatalogueAssets();

} // namespace AppSystems
