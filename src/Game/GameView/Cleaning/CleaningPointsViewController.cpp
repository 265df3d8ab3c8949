/*
 * Keeps the world views of the cleaning points, the cleaning factory and the cleaning robots in
 * line with the cleaning data, and passes the player's taps on to the cleaning logic. Init draws
 * the state as it stands and then subscribes to the logic manager's events, whose handlers redraw
 * single points or the robots. A tap on a point opens a dialog, and its callbacks send a robot or
 * collect the reward. A point's index doubles as its position in _cleaningPointViews, so the views
 * must be ordered by index from 0.
 */
#include "Game/GameView/Cleaning/CleaningPointsViewController.h"

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/GameView/Environment/SceneEnvironmentViewController.h"
#include "Game/GameView/Facilities/FacilityBuildingViews.h"
#include "Game/GameView/MiningPoints/WorldFigures.h"
#include "Ui/Cleaning/CleaningViewBuilder.h"

namespace Game {

// Returns a reference to the session's own data, so the entries Init adds through it become part
// of that data.
CleaningData& CleaningPointsViewController::Data() const { return _gameContext->GameData->Cleaning; }

void CleaningPointsViewController::Init() {
    // Comes first, as the rest of Init uses the injected collaborators without a null check.
    AppSystems::DependencyScope::Inject(*this);
    const auto& scope = AppSystems::DependencyScope::Game();
    // Both services are optional and null when the scope does not have them. Only raw pointers are
    // kept, so the scope has to keep the objects alive.
    _hardTutorialAggregator = scope->TryResolve<AppSystems::HardTutorialAggregator>().get();
    _resourceManager = scope->TryResolve<Core::Client::ResourceManager>().get();
    _cleaningPointViews = _gameSceneInstaller->CleaningPointViews();
    _cleaningFactoryView = _gameSceneInstaller->CleaningFactoryView();

    for (CleaningPointView* point : _cleaningPointViews) {
        point->Init([this](int index) { HandlePointClicked(index); });
        // Adds a default entry for a point the data does not know yet and leaves an existing entry
        // as it is, so saved progress is kept.
        Data().CleaningPoints.try_emplace(point->Index());
        ShowPointState(point->Index());
    }
    if (_cleaningFactoryView) _cleaningFactoryView->Init([this] { OnCleaningFactoryClicked.Invoke(); });

    _subscribeAggregator->ListenGameEvent(_cleaningLogicManager->CleaningPointStateUpdated, this,
                                          &CleaningPointsViewController::ShowPointState);
    _subscribeAggregator->ListenGameEvent(_cleaningLogicManager->CleaningFactoryUnlocked, this,
                                          &CleaningPointsViewController::HandleFactoryUnlocked);
    _subscribeAggregator->ListenGameEvent(_cleaningLogicManager->CleaningBotDataUpdated, this,
                                          &CleaningPointsViewController::HandleBotDataUpdated);
    _subscribeAggregator->ListenGameEvent(_cleaningLogicManager->OnTutorialPointGenerated, this,
                                          &CleaningPointsViewController::HandleTutorialPointGenerated);

    // Catches up with what happened before the subscriptions. Unlike HandleFactoryUnlocked, this
    // closes no dialogs and does not raise OnCleaningFactoryUnlocked. Unlocked and built are
    // separate conditions, and robots appear only for a built factory.
    if (_cleaningFactoryView && _upgradesLogicManager->CheckCleaningFactoryUnlocked()) _cleaningFactoryView->SetActiveState(true);
    if (_cleaningLogicManager->CleaningFactoryIsBuilt()) UpdateBotView(true);
}

void CleaningPointsViewController::Uninit() {
    if (_subscribeAggregator) _subscribeAggregator->ClearSubscriptions();
    // Releases the tutorial targets by owner: the Bind calls in this class pass the same this.
    if (_hardTutorialAggregator) _hardTutorialAggregator->Unbind(this);
    if (_cleaningFactoryView) _cleaningFactoryView->Uninit();
}

void CleaningPointsViewController::ShowPointState(int index) {
    // With 4 views, indices 0 to 3 pass, while -1 and 4 are ignored. The check comes before the
    // cast, which would turn a negative index into a huge one.
    if (index < 0 || index >= static_cast<int>(_cleaningPointViews.size())) return;
    // find adds no entry, and a point without one is shown as Clean.
    const auto it = Data().CleaningPoints.find(index);
    _cleaningPointViews[static_cast<size_t>(index)]->SetTrashState(it == Data().CleaningPoints.end() ? CleaningPointState::Clean
                                                                                                     : it->second.State);
}

void CleaningPointsViewController::HandlePointClicked(int index) {
    // Looked up at each tap, so a session without a view builder only logs a warning.
    auto views = AppSystems::DependencyScope::Game()->TryResolve<AppSystems::ViewBuilderManager>();
    if (!views) return _logger.Warning("No view builder: cleaning point {index} tapped", index);
    Ui::ShowCleaningPoint(
        *views, index, [this](int point) { SendBotToPoint(point); }, [this](int point) { CollectReward(point); },
        [this] { _cleaningLogicManager->NavigateToCleaningFactoryUnlock(); });
}

bool CleaningPointsViewController::SendBotToPoint(int pointIndex) {
    // A negative index means that no robot is available; nothing is sent then and the result is
    // false.
    const int bot = _cleaningLogicManager->GetAvailableBotIndex();
    if (bot < 0) return false;
    return _cleaningLogicManager->SendBot(bot, pointIndex);
}

bool CleaningPointsViewController::CollectReward(int pointIndex) { return _cleaningLogicManager->GetCleaningReward(pointIndex); }

void CleaningPointsViewController::HandleFactoryUnlocked() {
    // Without a factory view nothing happens at all, not even the event, as its argument comes
    // from that view. Listeners are called last, when the factory is already active and the
    // dialogs have been told to close.
    if (!_cleaningFactoryView) return;
    _cleaningFactoryView->SetActiveState(true);
    if (auto* views = AppSystems::DependencyScope::Game()->TryResolve<AppSystems::ViewBuilderManager>().get()) views->CloseAllDialogs();
    OnCleaningFactoryUnlocked.Invoke(_cleaningFactoryView->Props());
}

// The index of the changed robot is ignored and all robots are refreshed, so MoveTo is also called
// for robots whose target stayed the same.
void CleaningPointsViewController::HandleBotDataUpdated(int) {
    if (_cleaningLogicManager->CleaningFactoryIsBuilt()) UpdateBotView(false);
}

void CleaningPointsViewController::HandleTutorialPointGenerated(int index) {
    if (!_hardTutorialAggregator || index < 0 || index >= static_cast<int>(_cleaningPointViews.size())) return;
    CleaningPointView* point = _cleaningPointViews[static_cast<size_t>(index)];
    _hardTutorialAggregator->Bind(this, &point->transform(), "Transform_CleaningPoint", true);
    // The second target is bound only when the point has an interactive part; the transform is
    // bound in either case.
    if (point->Interactive()) _hardTutorialAggregator->Bind(this, static_cast<IWorldSpaceInteractive*>(point->Interactive()),
                                                            "Interactive_CleaningPoint", true);
}

void CleaningPointsViewController::UpdateBotView(bool instant) {
    if (!_cleaningFactoryView) return;
    const auto& bots = Data().CleaningBots;
    // Creates only the robots still missing: with 2 views and 3 bots, just i = 2 runs. View i
    // belongs to bots[i] and to parking pivot i, so views are only ever appended.
    for (size_t i = _cleaningBotViews.size(); i < bots.size(); ++i) {
        platform::Transform* spot = _cleaningFactoryView->GetPivotBot(static_cast<int>(i));
        platform::GameObject* robot = WorldFigures::Create(_resourceManager, BotTemplate, "CleaningBot", nullptr);
        robot->transform().SetPosition(spot->position());
        robot->transform().SetRotation(spot->rotation());
        auto* view = robot->AddComponent<CleaningBotView>();
        view->Init(static_cast<int>(i));
        spot->gameObject().SetActive(true);
        _cleaningBotViews.push_back(view);
    }
    for (size_t i = 0; i < _cleaningBotViews.size() && i < bots.size(); ++i) {
        CleaningBotView* bot = _cleaningBotViews[i];
        const int point = bots[i].CleaningPointIndex;
        // An index outside the views, such as -1, means the robot has no point to clean and goes
        // to its own pivot, even when instant is set.
        if (point < 0 || point >= static_cast<int>(_cleaningPointViews.size())) {
            bot->MoveTo(_cleaningFactoryView->GetPivotBot(static_cast<int>(i)), true, nullptr);
            continue;
        }
        platform::Transform* target = &_cleaningPointViews[static_cast<size_t>(point)]->transform();
        if (instant) {
            bot->transform().SetPosition(target->position());
            bot->SetPositionAndLookAt(target->position());
        } else {
            if (_hardTutorialAggregator) _hardTutorialAggregator->Bind(this, &bot->transform(), "Transform_CleaningBot", true);
            // The callback holds the raw view pointer, so the view has to outlive the move.
            bot->MoveTo(target, false, [bot] { bot->SetWorking(true); });
        }
    }
}

glm::vec3 CleaningPointsViewController::CleaningPointPosition(int index) const {
    // at throws std::out_of_range for a bad index, where ShowPointState would ignore it. A
    // negative index is caught too, as the cast makes it larger than any size.
    return _cleaningPointViews.at(static_cast<size_t>(index))->transform().position();
}

bool CleaningPointsViewController::CleaningPointAlwaysAvailable(int index) const {
    return _cleaningPointViews.at(static_cast<size_t>(index))->AlwaysAvailable();
}

glm::vec3 CleaningPointsViewController::MainBuildingPosition() const {
    const auto* stock = _gameSceneInstaller->StockBuildingView();
    // Falls back to the world origin when the level has no stock building view.
    return stock ? stock->transform().position() : glm::vec3(0.0f);
}

float CleaningPointsViewController::CleanZoneRadius() const {
    // Resolved at each call instead of being kept from Init, so the radius is the current one;
    // without an environment controller it is 0.
    auto environment = AppSystems::DependencyScope::Game()->TryResolve<SceneEnvironmentViewController>();
    return environment ? environment->GetRadius() : 0.0f;
}

} // namespace Game
