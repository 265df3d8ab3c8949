/*
 * Builds its labels and icon renderers once in Awake, then Init ties them to a mining point and
 * fills them. Later changes arrive by two events: a stat upgrade rewrites the label texts, and a
 * new camera target size switches the labels on or off. The icons depend only on the point's
 * definition and ignore the camera. Init can run again, as it drops the earlier subscriptions
 * first.
 */
#include "Game/GameView/MiningPoints/MiningPointBillboardView.h"

#include <glm/gtc/quaternion.hpp>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Game/GameCamera/CameraController.h"
#include "Scene/Layers.h"
#include "Ui/Helpers/UiHelper.h"

namespace Game {
namespace {

// The stat labels in a row across the view of the game camera, over the icons.
constexpr float LabelSpacing = 1.0f;
constexpr float LabelHeight = 0.8f;
constexpr float LabelRise = 0.9f;
constexpr float IconSize = 0.7f;
// Turned like the camera (45 degrees round), so the row's local z runs across the screen.
constexpr float FacingYawDegrees = 135.0f;

} // namespace

// Centres the row on the billboard: two icons sit at -0.385 and 0.385, three at -0.77, 0 and 0.77.
// A count of 0 also yields -0.77, but then no icon is enabled.
float MiningPointBillboardView::FirstIconOffset(size_t resourceCount) {
    if (resourceCount == 1) return 0.0f;
    if (resourceCount == 2) return -ResourceIcoSpacing / 2.0f;
    return -ResourceIcoSpacing;
}

void MiningPointBillboardView::Awake() {
    transform().SetRotation(glm::angleAxis(glm::radians(FacingYawDegrees), glm::vec3(0, 1, 0)));
    for (size_t i = 0; i < _statLabels.size(); ++i) {
        auto go = platform::GameObject::Create("StatLabel_" + std::to_string(i), &transform());
        go->SetLayer(platform::Layers::WorldUi);
        // Subtracting 1 centres the three labels, at z -1, 0 and 1.
        go->transform().SetLocalPosition({0, LabelRise, (static_cast<float>(i) - 1.0f) * LabelSpacing});
        _statLabels[i] = go->AddComponent<platform::TextLabel>();
        _statLabels[i]->SetHeight(LabelHeight);
    }
    for (int i = 0; i < IconCount; ++i) {
        auto go = platform::GameObject::Create("ResourceIcon_" + std::to_string(i), &transform());
        go->SetLayer(platform::Layers::WorldUi);
        auto* sprite = go->AddComponent<platform::SpriteRenderer>();
        sprite->SetSize({IconSize, IconSize});
        sprite->SetFaceCamera(true);
        // Stays off until UpdateResourcesSprites has given it a sprite.
        sprite->SetEnabled(false);
        _spriteRenderers.push_back(sprite);
    }
}

void MiningPointBillboardView::OnDestroy() { Uninit(); }

void MiningPointBillboardView::Uninit() {
    // The aggregator is null until Init has injected it, and OnDestroy can come before that.
    if (_subscribeAggregator) _subscribeAggregator->ClearSubscriptions();
}

void MiningPointBillboardView::Init(const std::string& miningPointId) {
    AppSystems::DependencyScope::Inject(*this);
    // Without this a second Init would leave the handlers of the first in place, and each upgrade
    // would update the view twice.
    _subscribeAggregator->ClearSubscriptions();
    _miningPointId = miningPointId;
    if (auto* logic = MiningPointLogic())
        _subscribeAggregator->ListenGameEvent(logic->OnStatUpgraded, [this] { UpdateView(); });
    // The camera is optional. Without one the labels get no size events and keep the state set at
    // the end of Init.
    auto* camera = AppSystems::DependencyScope::Game()->TryResolve<CameraController>().get();
    if (camera) _subscribeAggregator->ListenGameEvent(camera->OnCameraTargetSizeChanged, this,
                                                      &MiningPointBillboardView::HandleCameraTargetSizeChanged);
    UpdateResourcesSprites();
    UpdateView();
    // The event reports only later changes, so the current size is applied by hand. Without a
    // camera the size counts as 0, which is below the threshold and shows the labels.
    HandleCameraTargetSizeChanged(camera ? camera->CameraTargetOrthographicSize() : 0.0f);
}

Game::MiningPointLogic* MiningPointBillboardView::MiningPointLogic() const {
    return _miningPointsLogic ? _miningPointsLogic->GetMiningPoint(_miningPointId) : nullptr;
}

void MiningPointBillboardView::UpdateResourcesSprites() {
    const auto& def = _gameContext->Defs->GetMiningPoint(_miningPointId);
    const size_t count = def.ProductionResources.size();
    const float first = FirstIconOffset(count);
    // Walks over the renderers, not the resources: spare icons are switched off, and resources
    // beyond the third get no icon. With 2 resources, icons 0 and 1 are shown and icon 2 is
    // hidden.
    for (size_t i = 0; i < _spriteRenderers.size(); ++i) {
        platform::SpriteRenderer* sprite = _spriteRenderers[i];
        glm::vec3 p = sprite->transform().localPosition();
        p.z = first + static_cast<float>(i) * ResourceIcoSpacing;
        sprite->transform().SetLocalPosition(p);
        const bool shown = i < count;
        sprite->SetEnabled(shown);
        if (shown) sprite->SetSprite(Ui::UiHelper::GetIconSpriteNameForResource(*_gameContext->Defs, def.ProductionResources[i].ResourceId));
    }
}

void MiningPointBillboardView::UpdateView() {
    const auto* logic = MiningPointLogic();
    // Without logic for the point the labels keep their previous text.
    if (!logic) return;
    using Stat = Definitions::Enums::MiningPointStat;
    // The order fixes which label shows which stat, label 0 being production speed; there must be
    // one entry for each label.
    const Stat stats[] = {Stat::ProductionSpeed, Stat::ShipSpeed, Stat::ShipCapacity};
    for (size_t i = 0; i < _statLabels.size(); ++i) _statLabels[i]->SetText(std::to_string(logic->GetStatLevel(stats[i])));
}

void MiningPointBillboardView::HandleCameraTargetSizeChanged(float size) {
    // A size of exactly 15 already hides the labels.
    const bool shown = size < TextVisibilityCameraSizeThreshold;
    for (platform::TextLabel* label : _statLabels) label->SetEnabled(shown);
}

} // namespace Game
