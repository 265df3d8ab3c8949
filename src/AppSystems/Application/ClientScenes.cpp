#include "AppSystems/Application/ClientScenes.h"

#include "AppSystems/Application/ApplicationInitializer.h"
#include "AppSystems/Loader/CatalogueStandIns.h"
#include "AppSystems/SystemState/GameRestarter.h"
#include "Core/Client/Ui/UiSortingLayers.h"
#include "Game/GameLevel/GameSceneInstaller.h"
#include "Helpers/SetRightNamesAndBake.h"
#include "Scene/SceneFile.h"

namespace AppSystems {

void RegisterClientScenes() {
    ApplicationInitializer::RegisterStartScene();
    GameRestarter::RegisterEmptyScene();
    Game::GameSceneInstaller::RegisterScene();
    RegisterMissingCatalogueAssets();
    // The project's sorting layers are the interface's layers.
    Core::Client::Ui::DefineUiSortingLayers();
    // The components that scene files may name.
    platform::SceneComponents::Register<Helpers::SetRightNamesAndBake>("SetRightNamesAndBake");
}

} // namespace AppSystems
