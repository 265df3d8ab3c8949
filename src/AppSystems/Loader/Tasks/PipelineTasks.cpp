/*
 * Implements the pipeline steps as coroutines. Execute either does its work at once or yields a
 * manager's routine and resumes when that ends. All steps but LoadGameTask have their services
 * injected at construction. They hand results on through the shared GameContext and the resource
 * manager, so order matters: the resource step derives its template list from the definitions an
 * earlier step stored.
 */
#include "AppSystems/Loader/Tasks/PipelineTasks.h"

#include <map>
#include <string>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Loader/GameLoadServices.h"
#include "AppSystems/Loader/GameResourcesCollector.h"
#include "AppSystems/Loader/ResourceOwners.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/ILocalProfileManager.h"
#include "AppSystems/Localization/LocalizationManager.h"
#include "AppSystems/Social/SocialManager.h"
#include "Assets/Asset.h"
#include "Audio/AudioClip.h"
#include "Core/Client/Pools/PoolManager.h"
#include "Core/Client/SoundSystem/SoundManager.h"
#include "Definitions/DefinitionsLoader.h"
#include "Game/Ads/GameAdManager.h"
#include "Generated/ResourceMap.h"
#include "Scene/GameObject.h"
#include "Render/World/Material.h"

namespace AppSystems {
namespace {

// Copies a generated array into owned strings for the preload calls; N is deduced, so packs of
// different lengths fit.
template <size_t N>
std::vector<std::string> Names(const std::array<const char*, N>& pack) {
    return std::vector<std::string>(pack.begin(), pack.end());
}

template <size_t N>
std::map<std::string, std::string> Map(const std::array<std::pair<const char*, const char*>, N>& pairs) {
    std::map<std::string, std::string> map;
    // emplace keeps the first atlas when a sprite name occurs twice: (a, x) followed by (a, y)
    // leaves a mapped to x.
    for (const auto& [sprite, atlas] : pairs) map.emplace(sprite, atlas);
    return map;
}

} // namespace

using Generated::ResourceMap;

ClearMemoryTask::ClearMemoryTask(std::vector<Core::Client::ResourceOwner> owners) : _owners(std::move(owners)) {
    DependencyScope::Inject(*this);
}

Core::Client::Routine ClearMemoryTask::Execute() {
    for (const auto& owner : _owners) _resources->UnloadForOwner(owner);
    _pools->DestroyAllPools();
    // With no co_yield in the body, this statement is what makes the function a coroutine.
    co_return;
}

InitSocialNetworksTask::InitSocialNetworksTask() { DependencyScope::Inject(*this); }

Core::Client::Routine InitSocialNetworksTask::Execute() { co_yield _socialManager->InitAndSilentAuthorize(); }

LoadLocalizationTask::LoadLocalizationTask() { DependencyScope::Inject(*this); }

Core::Client::Routine LoadLocalizationTask::Execute() { co_yield _localization->LoadAndReadDictionary(); }

LoadDefinitionsTask::LoadDefinitionsTask() { DependencyScope::Inject(*this); }

Core::Client::Routine LoadDefinitionsTask::Execute() {
    // The shipped client reads the one joined text resource; the section files are the editor's.
    Definitions::DefinitionsLoader loader(Definitions::DefinitionsLoader::EditorDefinitionsPath);
    loader.LoadFromResources();
    // Assigned only after the load has returned, so a load that raises leaves the context's
    // earlier definitions in place.
    _gameContext->Defs = loader.Defs();
    co_return;
}

InitDataTask::InitDataTask() { DependencyScope::Inject(*this); }

Core::Client::Routine InitDataTask::Execute() {
    // Publishes the profile to everything that shares the context; GameContext::TimeData raises
    // while this pointer is null.
    _gameContext->GameData = _profile->Load();
    co_return;
}

InitAdsTask::InitAdsTask() { DependencyScope::Inject(*this); }

Core::Client::Routine InitAdsTask::Execute() {
    _ads->InitialPreloadAd();
    co_return;
}

LoadResourcesTask::LoadResourcesTask() { DependencyScope::Inject(*this); }

Core::Client::Routine LoadResourcesTask::Execute() {
    _resources->RegisterSpriteToAtlasMap(Map(ResourceMap::SpriteToAtlasMap));
    _resources->RegisterSpriteToAtlasMap(Map(ResourceMap::MultipleSpritesMap));
    co_yield _resources->PreloadResourcesAsync<platform::Sprite>(Names(ResourceMap::SpritesPack), ResourceOwners::UiOwner);
    co_yield _resources->PreloadResourcesAsync<platform::GameObject>(Names(ResourceMap::UiPack), ResourceOwners::UiOwner);
    co_yield _resources->PreloadResourcesAsync<platform::Material>(Names(ResourceMap::MaterialsPack), ResourceOwners::UiOwner);
    // Reads Defs, so LoadDefinitionsTask must have finished. The names A, empty, B, A come out as
    // A, B. The prefabs go to SceneOwner rather than UiOwner, so they can be unloaded apart from
    // the UI.
    auto templates = GameResourcesCollector::Distinct(GameResourcesCollector::GetAllTemplates(*_gameContext->Defs));
    co_yield _resources->PreloadResourcesAsync<platform::GameObject>(std::move(templates), ResourceOwners::SceneOwner);
    // IUiMaterials is optional: with none registered the step simply ends. Its routine starts only
    // after the material preload above has finished.
    if (auto materials = DependencyScope::Game()->TryResolve<IUiMaterials>()) co_yield materials->InitMaterials();
}

LoadAudioResourcesTask::LoadAudioResourcesTask() { DependencyScope::Inject(*this); }

Core::Client::Routine LoadAudioResourcesTask::Execute() {
    _sound->InitDefaultVolume();
    auto music = Names(ResourceMap::MusicPack);
    // The list is passed without std::move because it is needed again as the playlist, which is
    // set only once the clips are preloaded.
    co_yield _resources->PreloadResourcesAsync<platform::AudioClip>(music, ResourceOwners::NeverUnloadOwner);
    if (auto* player = _sound->Music()) player->SetPlaylist(music);
    auto sounds = Names(ResourceMap::SoundsUiPack);
    co_yield _resources->PreloadResourcesAsync<platform::AudioClip>(sounds, ResourceOwners::NeverUnloadOwner);
    if (auto* player = _sound->Ui()) player->SetSounds(sounds);
}

LoadGameTask::LoadGameTask(bool skipTutorial) : _skipTutorial(skipTutorial) {}

Core::Client::Routine LoadGameTask::Execute() {
    // Resolved before the child scope is added, since the lambda below needs it to register the
    // tutorial's objects in that scope.
    auto tutorials = DependencyScope::Game()->TryResolve<ITutorialLoading>();
    DependencyScope::AddGameChildScope([&tutorials](ContainerBuilder& builder) {
        if (tutorials) tutorials->RegisterTutorialObjects(builder);
    });
    if (tutorials) {
        // Comes after the tutorial objects are registered and before a skip. Without an
        // ITutorialLoading both calls are left out, even when _skipTutorial is set.
        tutorials->HandleTutorialInitialized();
        if (_skipTutorial) co_yield tutorials->SkipTutorialCoroutine();
    }
    // Resolved from the tutorial scope, which the session's scopes nest in.
    auto game = DependencyScope::Resolve<IGameStateLoader>();
    co_yield game->LoadGame();
}

} // namespace AppSystems
