#include "Game/GameLevel/GameSceneInstaller.h"

#include <memory>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Scene/SceneManager.h"

namespace Game {

void GameSceneInstaller::RegisterScene() {
    platform::SceneManager::RegisterScene(SceneName, [] {
        platform::GameObject::Create("GameSceneInstaller")->AddComponent<GameSceneInstaller>();
    });
}

void GameSceneInstaller::Awake() {
    // The scene object owns the component; the scope only refers to it.
    std::shared_ptr<GameSceneInstaller> self(std::shared_ptr<void>(), this);
    AppSystems::DependencyScope::AddGameChildScope(
        [self](AppSystems::ContainerBuilder& builder) { builder.RegisterInstance(self); });
}

} // namespace Game
