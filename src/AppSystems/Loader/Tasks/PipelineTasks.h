/*
 * Declares the steps LogicLoader runs through Execute, waiting on the routine each returns. Where
 * a class lists pointers in DRAVOLT_INJECT, its constructor fills them through
 * DependencyScope::Inject, so the lookup happens when the task is created, not when it runs. The
 * tasks hold no results themselves; those go to shared services such as GameContext.
 */
#pragma once
// The nine steps of the loading pipeline, in their order.
#include <memory>
#include <vector>

#include "AppSystems/Analytics/AnalyticsEventManager.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/Loader/BaseTask.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/ILocalProfileManager.h"
#include "AppSystems/Localization/LocalizationManager.h"
#include "AppSystems/Social/SocialManager.h"
#include "Core/Client/Pools/PoolManager.h"
#include "Core/Client/ResourceStorage/ResourceManager.h"
#include "Core/Client/SoundSystem/SoundManager.h"
#include "Game/Ads/GameAdManager.h"

namespace AppSystems {

// Unloads what the given owners hold and destroys every pool.
class ClearMemoryTask : public BaseTask {
public:
    explicit ClearMemoryTask(std::vector<Core::Client::ResourceOwner> owners);
    Core::Client::Routine Execute() override;

private:
    // Chosen by the creator of the task; resources of an owner left out of the list are not
    // unloaded by this step.
    std::vector<Core::Client::ResourceOwner> _owners;
    Core::Client::ResourceManager* _resources = nullptr;
    Core::Client::PoolManager* _pools = nullptr;
    DRAVOLT_INJECT(_resources, _pools)
};

// Yields the social manager's own routine, so the pipeline stays on this step until silent
// authorization ends.
class InitSocialNetworksTask : public BaseTask {
public:
    InitSocialNetworksTask();
    Core::Client::Routine Execute() override;

private:
    SocialManager* _socialManager = nullptr;
    DRAVOLT_INJECT(_socialManager)
};

// LogicLoader recognises this type or a subclass of it, and sends the hints to the screen once it
// ends.
class LoadLocalizationTask : public BaseTask {
public:
    LoadLocalizationTask();
    Core::Client::Routine Execute() override;

private:
    LocalizationManager* _localization = nullptr;
    DRAVOLT_INJECT(_localization)
};

// Fills GameContext::Defs, which LoadResourcesTask reads, so it has to run earlier.
class LoadDefinitionsTask : public BaseTask {
public:
    LoadDefinitionsTask();
    Core::Client::Routine Execute() override;

private:
    GameContext* _gameContext = nullptr;
    DRAVOLT_INJECT(_gameContext)
};

class InitDataTask : public BaseTask {
public:
    InitDataTask();
    Core::Client::Routine Execute() override;

private:
    GameContext* _gameContext = nullptr;
    ILocalProfileManager* _profile = nullptr;
    DRAVOLT_INJECT(_gameContext, _profile)
};

// Ends as soon as InitialPreloadAd returns; no ad routine is waited for.
class InitAdsTask : public BaseTask {
public:
    InitAdsTask();
    Core::Client::Routine Execute() override;

private:
    Game::Ads::GameAdManager* _ads = nullptr;
    DRAVOLT_INJECT(_ads)
};

class LoadResourcesTask : public BaseTask {
public:
    LoadResourcesTask();
    Core::Client::Routine Execute() override;

private:
    Core::Client::ResourceManager* _resources = nullptr;
    GameContext* _gameContext = nullptr;
    DRAVOLT_INJECT(_resources, _gameContext)
};

// The clips go to NeverUnloadOwner, so a ClearMemoryTask given other owners does not unload them.
class LoadAudioResourcesTask : public BaseTask {
public:
    LoadAudioResourcesTask();
    Core::Client::Routine Execute() override;

private:
    Core::Client::ResourceManager* _resources = nullptr;
    Core::Client::SoundManager* _sound = nullptr;
    DRAVOLT_INJECT(_resources, _sound)
};

// Resolves its services during Execute rather than at construction, as the game loader must come
// from the child scope that Execute itself adds.
class LoadGameTask : public BaseTask {
public:
    explicit LoadGameTask(bool skipTutorial);
    Core::Client::Routine Execute() override;

private:
    bool _skipTutorial;
};

} // namespace AppSystems
