#include "AppSystems/Application/ClientScenes.h"

#include "AppSystems/Application/ApplicationInitializer.h"
#include "AppSystems/Loader/CatalogueStandIns.h"
#include "AppSystems/SystemState/GameRestarter.h"
#include "Game/GameLevel/GameSceneInstaller.h"
#include "Helpers/SetRightNamesAndBake.h"
#include "Game/GameView/WorldAnimations.h"
#include "GameGraphicTool/Runtime/GraphicsToolGame.h"
#include "Models/ModelLibrary.h"
#include "Scene/SceneFile.h"

namespace AppSystems {

void RegisterClientScenes() {
    ApplicationInitializer::RegisterStartScene();
    GameRestarter::RegisterEmptyScene();
    Game::GameSceneInstaller::RegisterScene();
    // Every model template the art kit describes, before the stand-ins fill the gaps.
    platform::ModelLibrary::Shared().RegisterTemplates();
    RegisterMissingCatalogueAssets();
    // The components that scene files may name.
    platform::SceneComponents::Register<Helpers::SetRightNamesAndBake>("SetRightNamesAndBake");
    platform::SceneComponents::Register<Game::GraphicsToolGame>("GraphicsToolGame");
    platform::SceneComponents::Register<Game::ButtonVibration>("ButtonVibration");
}

} // namespace AppSystems
