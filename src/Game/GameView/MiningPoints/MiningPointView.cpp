/*
 * Presents one mining point in the world: its mine, its ship, its billboard, its effects and the
 * figure of its manager. Init creates the ship, works out the two ends of its path and subscribes
 * to the unlock event; the handlers for stats, boosters and managers are added only once the point
 * is unlocked. Events lead to UpdateView or a narrower update, which read the current state back
 * from the logic managers. The ship is the exception: the UpdateShip coroutine poses it every
 * frame from the logic's progress. Uninit undoes the subscriptions, coroutines, tutorial bindings
 * and manager figure.
 */
#include "Game/GameView/MiningPoints/MiningPointView.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "App/Time.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Game/GameView/Managers/ManagerEmojiView.h"
#include "Game/GameView/Managers/ManagerView.h"
#include "Game/GameView/MiningPoints/WorldFigures.h"
#include "Particles/ParticleSystem.h"

namespace Game {

bool MiningPointView::IsUnlocked() const { return _miningPointsLogic->CheckIsMiningPointUnlocked(Id()); }

// Can be null, which the ship code checks for. SubscribeToUnlockedPoint and UpdateView use the
// result unchecked and rely on the point being unlocked.
Game::MiningPointLogic* MiningPointView::MiningPointLogic() const { return _miningPointsLogic->GetMiningPoint(Id()); }

// The order matters: injection comes first because everything else uses the services, the ship's
// path must be known before the ship is placed, and the ship view must exist before the tutorial
// targets are bound.
void MiningPointView::Init(std::function<void()> onClick) {
    AppSystems::DependencyScope::Inject(*this);
    const auto& scope = AppSystems::DependencyScope::Game();
    // Both services are optional here; a missing tutorial aggregator makes BindTutorialTargets do
    // nothing.
    _hardTutorialAggregator = scope->TryResolve<AppSystems::HardTutorialAggregator>().get();
    _resourceManager = scope->TryResolve<Core::Client::ResourceManager>().get();

    // The ship, from the template the mining points' ship record names.
    const std::string& shipTemplate = _gameContext->Defs->MiningPoints->ShipDef.ShipTemplate;
    // The ship becomes a sibling of the mine, not its child, so hiding the mine does not hide it
    // and UpdateView has to switch both.
    platform::GameObject* ship = WorldFigures::Create(_resourceManager, shipTemplate, "Ship", transform().parent());
    _shipObject = ship->Ref();
    _shipView = ship->AddComponent<ShipView>();
    _shipView->Init(Id());

    _onClick = std::move(onClick);
    // The callback is looked up at the moment of the tap, so an empty one is simply ignored.
    if (_settings.WorldSpaceInteractive) _settings.WorldSpaceInteractive->Init([this] {
        if (_onClick) _onClick();
    });

    // The ship's path: from 3 units short of the stock building to 3 units out from the mine.
    const glm::vec3 s = _facilityBuildingsViewController->StockBuildingView()->transform().position();
    const glm::vec3 m = transform().position();
    // Flat vector from the mine to the stock building. With the mine at x 0, the stock at x 10 and
    // an offset of 3, the length is 10 and the direction +x, so the ship unloads at x 7 and loads
    // at x 3.
    const glm::vec3 d(s.x - m.x, 0.0f, s.z - m.z);
    const float length = glm::length(d);
    // Guards the division when both stand on the same spot; the direction is then zero and both
    // path ends fall on the mine.
    const glm::vec3 u = length <= 1e-5f ? glm::vec3(0.0f) : d / length;
    _miningPointUnloadPosition = m + u * (length - ShipEndOffset);
    // The sum above carried over the mine's height, while the ship travels at height 0.
    _miningPointUnloadPosition.y = 0.0f;
    _miningPointLoadPosition = glm::vec3(m.x + ShipEndOffset * u.x, 0.0f, m.z + ShipEndOffset * u.z);
    _rotationHeadToUnload = WorldFigures::LookAlongFlat(d);
    _rotationHeadToLoad = WorldFigures::LookAlongFlat(-d);

    _subscribeAggregator->ListenGameEvent(_miningPointsLogic->OnMiningPointUnlocked, this,
                                          &MiningPointView::HandleMiningPointUnlocked);
    // Registered for locked points too, so the ship starts to follow its progress after an unlock
    // with no further call.
    _processAggregator->RegisterCoroutine(UpdateShip(), Core::Client::CoroutineOrder::Default);
    // A point already unlocked at the start gets here the subscriptions and billboard that
    // HandleMiningPointUnlocked gives to one unlocked later. The ship is also posed at once, so it
    // does not swing round from its initial rotation.
    if (IsUnlocked()) {
        SubscribeToUnlockedPoint();
        if (_settings.BillboardView) _settings.BillboardView->Init(Id());
        ship->transform().SetPosition(GetShipPosition());
        ship->transform().SetRotation(MiningPointLogic()->GetShipProgress() > 1.0f ? _rotationHeadToUnload : _rotationHeadToLoad);
    }
    // Reads the ship view's transform, so it has to follow the ship's creation.
    BindTutorialTargets();
    for (size_t i = 0; i < _settings.MineVisuals.size(); ++i)
        _settings.MineVisuals[i]->SetActive(static_cast<int>(i) == _settings.MineVisualId);
    UpdateView();
}

// Two mines have targets and other ids bind nothing. Each binding carries this view as its owner,
// which lets Uninit remove them together.
void MiningPointView::BindTutorialTargets() {
    if (!_hardTutorialAggregator) return;
    IWorldSpaceInteractive* target = _settings.WorldSpaceInteractive;
    if (Id() == "Mine_01") {
        if (target) _hardTutorialAggregator->Bind(this, target, "Interactive_Mine1");
        _hardTutorialAggregator->Bind(this, &transform(), "Transform_Mine1");
        _hardTutorialAggregator->Bind(this, &_shipView->transform(), "Transform_Ship_Mine1");
    } else if (Id() == "Mine_02") {
        if (target) _hardTutorialAggregator->Bind(this, target, "Interactive_Mine2");
        _hardTutorialAggregator->Bind(this, &transform(), "Transform_Mine2");
    }
}

// Can run twice, once from the owner and again from OnDestroy: pointers are checked, and the
// tutorial aggregator and manager figure are cleared after use so the second pass skips them.
void MiningPointView::Uninit() {
    if (_subscribeAggregator) _subscribeAggregator->ClearSubscriptions();
    if (_processAggregator) _processAggregator->Uninit();
    if (_hardTutorialAggregator) _hardTutorialAggregator->Unbind(this);
    _hardTutorialAggregator = nullptr;
    if (_settings.BillboardView) _settings.BillboardView->Uninit();
    // The figure is a separate object that may already be gone, so it is destroyed only if the
    // reference still locks.
    if (auto figure = _currentManagerObject.lock()) platform::GameObject::Destroy(figure.get());
    _currentManagerObject.reset();
    _currentManagerView = nullptr;
    _currentManagerId.clear();
}

void MiningPointView::OnDestroy() {
    Uninit();
    _shipView = nullptr;
    _currentManagerView = nullptr;
}

// Call it once for an unlocked point; a second call would add every handler again.
void MiningPointView::SubscribeToUnlockedPoint() {
    Game::MiningPointLogic* logic = MiningPointLogic();
    _subscribeAggregator->ListenGameEvent(logic->OnStatUpgraded, this, &MiningPointView::HandleStatUpgraded);
    _subscribeAggregator->ListenGameEvent(logic->OnBoosterUsed, this, &MiningPointView::HandleBoosterUsed);
    _subscribeAggregator->ListenGameEvent(logic->OnBoosterExpired, this, &MiningPointView::HandleBoosterExpired);
    // Runs for a reset of any manager, whatever its id. That costs little, as
    // UpdateOrCreateManagerView changes nothing while the manager employed here is the same.
    _subscribeAggregator->ListenGameEvent(_managersLogic->OnManagerReset,
                                          [this](const std::string&) { UpdateOrCreateManagerView(false); });
    _subscribeAggregator->ListenGameEvent(_managersLogic->OnManagerSetToPoint,
                                          [this](const std::string&, const std::string& miningPointId) {
                                              if (miningPointId == Id()) UpdateOrCreateManagerView(true);
                                          });
}

void MiningPointView::HandleMiningPointUnlocked(std::string miningPointId) {
    // The event is raised with the id of whichever point was unlocked, so the others are ignored.
    if (miningPointId != Id()) return;
    if (auto ship = _shipObject.lock()) ship->transform().SetRotation(_rotationHeadToLoad);
    SubscribeToUnlockedPoint();
    if (_settings.BillboardView) _settings.BillboardView->Init(Id());
    UpdateView();
}

// Safe to repeat, and every stat upgrade does so: playing effects are not restarted and an
// unchanged manager keeps its figure. A locked point returns before the calls that need its logic.
void MiningPointView::UpdateView() {
    const bool unlocked = IsUnlocked();
    gameObject().SetActive(unlocked);
    if (auto ship = _shipObject.lock()) ship->SetActive(unlocked);
    if (!unlocked) return;
    HandleBoosterUsed();
    UpdateOrCreateManagerView(false);
    _shipView->SetSpeedLevel(MiningPointLogic()->GetStatLevel(Definitions::Enums::MiningPointStat::ShipSpeed));
}

void MiningPointView::HandleStatUpgraded() {
    UpdateView();
    platform::ParticleSystem* effect = _settings.EffectsUpgrade;
    if (!effect) return;
    // Upgrades in quick succession let a young effect play on instead of cutting it off each time.
    // Past the limit, or once it has stopped, it is rewound to time 0 and played from the start.
    if (effect->isPlaying() && effect->time() < UpgradeEffectRestartAfter) return;
    effect->Simulate(0.0f, true, true);
    effect->Play();
}

// Starts two separate effects: one for a booster on this very point, the other while any point has
// one. The isPlaying checks matter because UpdateView also calls this when no booster was just
// used.
void MiningPointView::HandleBoosterUsed() {
    if (_settings.EffectsBoostSingle && _boostersLogic->IsMiningPointStatsBoosterActive(Id()) &&
        !_settings.EffectsBoostSingle->isPlaying())
        _settings.EffectsBoostSingle->Play();
    if (_settings.EffectsBoost && _boostersLogic->IsAnyMiningPointStatsBoosterActive() && !_settings.EffectsBoost->isPlaying())
        _settings.EffectsBoost->Play();
}

// Asks for the current state rather than trusting the event, so an effect goes on while another
// booster still justifies it.
void MiningPointView::HandleBoosterExpired() {
    if (_settings.EffectsBoost && !_boostersLogic->IsAnyMiningPointStatsBoosterActive()) _settings.EffectsBoost->Stop();
    if (_settings.EffectsBoostSingle && !_boostersLogic->IsMiningPointStatsBoosterActive(Id()))
        _settings.EffectsBoostSingle->Stop();
}

// Brings the figure in line with the manager employed here. From A to B, A's figure is destroyed
// and B's created; from A to nobody it is only destroyed; with the same manager nothing happens,
// and showPurchaseEffect is then ignored.
void MiningPointView::UpdateOrCreateManagerView(bool showPurchaseEffect) {
    const std::string employed = _managersLogic->GetManagerEmployedAt(Id());
    if (employed != _currentManagerId) {
        if (auto figure = _currentManagerObject.lock()) platform::GameObject::Destroy(figure.get());
        _currentManagerView = nullptr;
        _currentManagerObject.reset();
        _currentManagerId.clear();
    }
    if (employed.empty() || employed == _currentManagerId) return;
    const std::string& figureTemplate = _gameContext->Defs->GetManager(employed).Template;
    platform::GameObject* figure = WorldFigures::Create(_resourceManager, figureTemplate, "Manager", transform().parent());
    std::vector<platform::Transform*> walkPoints;
    if (_settings.ContainerManagerPoints)
        for (platform::Transform* child : _settings.ContainerManagerPoints->children()) walkPoints.push_back(child);
    _currentManagerView = figure->AddComponent<ManagerView>();
    // Listens before Init registers the stroll, so the first emoji event cannot be missed.
    figure->AddComponent<ManagerEmojiView>()->Listen(*_currentManagerView);
    // The null callback makes the figure refuse taps, which then reach the mine or whatever else
    // lies behind it.
    _currentManagerView->Init(nullptr, std::move(walkPoints), showPurchaseEffect);
    _currentManagerObject = figure->Ref();
    _currentManagerId = employed;
}

glm::vec3 MiningPointView::ShipPositionAt(float progress, const glm::vec3& unload, const glm::vec3& load) {
    const float f = std::clamp(progress <= 1.0f ? progress : 2.0f - progress, 0.0f, 1.0f);
    return unload + (load - unload) * f;
}

glm::vec3 MiningPointView::GetShipPosition() const {
    const Game::MiningPointLogic* logic = MiningPointLogic();
    // Without logic the progress counts as 0, which is the unload end.
    return ShipPositionAt(logic ? logic->GetShipProgress() : 0.0f, _miningPointUnloadPosition, _miningPointLoadPosition);
}

// Has no end of its own; Uninit of the process aggregator stops it. It skips frames in which the
// logic or the ship is absent.
Core::Client::Routine MiningPointView::UpdateShip() {
    while (true) {
        if (const Game::MiningPointLogic* logic = MiningPointLogic()) {
            if (auto ship = _shipObject.lock()) {
                const glm::quat goal = logic->GetShipProgress() > 1.0f ? _rotationHeadToUnload : _rotationHeadToLoad;
                // Turns by a part of the remaining angle each frame, so the turn slows as it nears
                // the goal. At 0.02 s and a speed of 5 that part is 0.1; the cap of 1 prevents
                // overshooting on long frames. The position is set straight from the progress,
                // with no such smoothing.
                const float share = std::min(1.0f, platform::Time::deltaTime() * static_cast<float>(logic->GetCachedStatShipSpeed()));
                ship->transform().SetRotation(glm::slerp(ship->transform().rotation(), goal, share));
                ship->transform().SetPosition(GetShipPosition());
            }
        }
        co_yield nullptr;
    }
}

} // namespace Game
