#include "AppSystems/Application/ClientScenes.h"

#include "AppSystems/Application/ApplicationInitializer.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Loader/CatalogueStandIns.h"
#include "AppSystems/Scenes/ScenesManager.h"
#include "AppSystems/SystemState/GameRestarter.h"
#include "AppSystems/Ui/ViewTemplates.h"
#include "Core/Client/Ui/UiSortingLayers.h"
#include "Game/GameLevel/GameSceneInstaller.h"
#include "Helpers/SetRightNamesAndBake.h"
#include "Game/GameView/WorldAnimations.h"
#include "GameGraphicTool/Runtime/GraphicsToolGame.h"
#include "Models/ModelLibrary.h"
#include "Particles/ParticleEffect.h"
#include "Scene/SceneFile.h"
#include "Scene/SceneMarker.h"

namespace AppSystems {

void RegisterClientScenes() {
    ApplicationInitializer::RegisterStartScene();
    GameRestarter::RegisterEmptyScene();
    Game::GameSceneInstaller::RegisterScene();
    // Every model template the art kit describes, before the stand-ins fill the gaps.
    platform::ModelLibrary::Shared().RegisterTemplates();
    // Every effect of assets/Effects, under its name.
    platform::ParticleEffects::RegisterTemplates();
    // The views' templates, described as data.
    ViewTemplates::RegisterComponents();
    ViewTemplates::RegisterTemplates();
    RegisterMissingCatalogueAssets();
    // The project's sorting layers are the interface's layers.
    Core::Client::Ui::DefineUiSortingLayers();
    // The components that scene files may name.
    platform::SceneComponents::Register<Helpers::SetRightNamesAndBake>("SetRightNamesAndBake");
    platform::RegisterWorldSceneComponents();
    platform::SceneComponents::Register<Game::GraphicsToolGame>("GraphicsToolGame");
    platform::SceneComponents::Register<Game::ButtonVibration>("ButtonVibration");
}

bool IsGameReadyForCommands() {
    const auto& game = DependencyScope::Game();
    if (GameRestarter::IsRestarting() || !game || game->IsDisposed()) return false;
    auto scenes = game->TryResolve<ScenesManager>();
    return scenes && scenes->LoadingDone() && !scenes->LoadingFailed();
}

} // namespace AppSystems
