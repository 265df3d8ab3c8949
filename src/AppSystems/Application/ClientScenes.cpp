#include "AppSystems/Application/ClientScenes.h"

#include "AppSystems/Application/ApplicationInitializer.h"
#include "AppSystems/Loader/CatalogueStandIns.h"
#include "AppSystems/SystemState/GameRestarter.h"
#include "Game/GameLevel/GameSceneInstaller.h"

namespace AppSystems {

void RegisterClientScenes() {
    ApplicationInitializer::RegisterStartScene();
    GameRestarter::RegisterEmptyScene();
    Game::GameSceneInstaller::RegisterScene();
    RegisterMissingCatalogueAssets();
}

} // namespace AppSystems
