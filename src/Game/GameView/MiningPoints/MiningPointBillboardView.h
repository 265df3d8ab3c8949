#pragma once
// The billboard over a mine: the point's three stat levels (production speed, ship speed,
// ship capacity) as world labels and the icons of the resources it produces. The numbers
// show only while the camera's target size is below 15, so they vanish when zoomed out.
// The labels and icon renderers are made on the billboard object when it wakes.
#include <array>
#include <string>
#include <vector>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Render/World/Renderer.h"
#include "Scene/GameObject.h"

namespace Game {

class MiningPointBillboardView : public platform::Component {
public:
    static constexpr float TextVisibilityCameraSizeThreshold = 15.0f;
    static constexpr float ResourceIcoSpacing = 0.77f;
    static constexpr int IconCount = 3;
    // Local z of the first icon by the number of resources (1, 2, more).
    static float FirstIconOffset(size_t resourceCount);

    void Init(const std::string& miningPointId);
    void Uninit();
    void UpdateView();
    void UpdateResourcesSprites();
    // Shows the stat labels only below the threshold size.
    void HandleCameraTargetSizeChanged(float size);
    Game::MiningPointLogic* MiningPointLogic() const;

    const std::array<platform::TextLabel*, 3>& StatLabels() const { return _statLabels; }
    const std::vector<platform::SpriteRenderer*>& SpriteRenderers() const { return _spriteRenderers; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string _miningPointId;
    std::array<platform::TextLabel*, 3> _statLabels{};
    std::vector<platform::SpriteRenderer*> _spriteRenderers;

    AppSystems::GameContext* _gameContext = nullptr;
    MiningPointsLogicManager* _miningPointsLogic = nullptr;
    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscribeAggregator;
    DRAVOLT_INJECT(_gameContext, _miningPointsLogic, _subscribeAggregator)
};

} // namespace Game
