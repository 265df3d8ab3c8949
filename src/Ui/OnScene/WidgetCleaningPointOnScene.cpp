/*
 * Shows the marker that fits the saved state of one cleaning point and fills a circle while the
 * cleaning runs. CustomCreate gathers the template parts; BuildView then stores the index, starts
 * the timer coroutine and subscribes to the cleaning events. From there a state event switches the
 * visible parts, and the coroutine redraws the circle every 0.1 seconds. Both paths read the point
 * through Data, so the view holds no copy of the state that could go stale.
 */
#include "Ui/OnScene/WidgetCleaningPointOnScene.h"

#include <algorithm>
#include <chrono>
#include <string_view>

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Definitions/Constants/Constants.h"
#include "AppSystems/AppTime/TimeManager.h"
#include "Game/Features/Cleaning/Data/SavedTime.h"
#include "Ui/Screens/ScreenParts.h"

namespace Ui {

using Game::CleaningPointState;

namespace {
// Every object below the root (not the root) with that name.
void CollectNamed(const platform::Transform& root, std::string_view name, std::vector<platform::GameObject*>& out) {
    // Depth first, and it also descends into an object that matched, so nested objects of the same
    // name are all found. Results are appended; the list is not cleared first.
    for (platform::Transform* child : root.children()) {
        if (child->gameObject().name() == name) out.push_back(&child->gameObject());
        CollectNamed(*child, name, out);
    }
}
void ShowAll(const std::vector<platform::GameObject*>& objects, bool visible) {
    for (auto* go : objects) go->SetActive(visible);
}
} // namespace

void WidgetCleaningPointOnScene::CustomCreate() {
    // The button, circle and container may be absent from a template, which is why each use below
    // checks for null.
    _widgetButton = ScreenParts::Find<SystemUi::WidgetButton>(transform(), "Container/Button");
    _imageCircleTimer = ScreenParts::Find<platform::ui::Image>(transform(), "Container/Button/ButtonStandard/AnimationRoot/Processing/CircleTimer");
    if (auto* container = transform().Find("Container")) _goContainer = &container->gameObject();
    CollectNamed(transform(), "Dirty", _goDirty);
    CollectNamed(transform(), "Processing", _goProcessing);
    CollectNamed(transform(), "Finished", _goFinished);
}

Game::CleaningPointData& WidgetCleaningPointOnScene::Data() const {
    // A lookup by find leaves the saved data untouched, where indexing a standard map would insert
    // an empty point for an unknown index.
    auto& points = _gameContext->GameData->Cleaning.CleaningPoints;
    auto it = points.find(_index);
    if (it == points.end())
        throw platform::KeyNotFoundException("The given key '" + std::to_string(_index) + "' was not present in the dictionary.");
    return it->second;
}

void WidgetCleaningPointOnScene::BuildView(const platform::Transform* dirtyPoint, std::function<void()> onClick, int dirtyPointIndex) {
    InitOnSceneBase(dirtyPoint);
    // Has to be set before the coroutine and the handlers can run, because they look up the point
    // by it; until then it is 0, which may be another point's index.
    _index = dirtyPointIndex;
    _processAggregator->RegisterCoroutine(TimerProcess(), Core::Client::CoroutineOrder::Default);
    _subscribeAggregator->ListenGameEvent(_cleaningLogicManager->CleaningPointStateUpdated, this,
                                          &WidgetCleaningPointOnScene::HandleCleaningPointStateUpdated);
    _subscribeAggregator->ListenGameEvent(_cleaningLogicManager->OnTutorialPointGenerated, this,
                                          &WidgetCleaningPointOnScene::HandleTutorialPointGenerated);
    if (_widgetButton) {
        _viewBuilder->AddInnerView(this, _widgetButton, SystemUi::ButtonConfig::CreateNoSpriteChange().SetActiveClick(std::move(onClick)));
    }
    // The event reports later changes only, so the first state is applied by hand; passing the
    // view's own index gets it through the filter.
    HandleCleaningPointStateUpdated(_index);
}

void WidgetCleaningPointOnScene::HandleCleaningPointStateUpdated(int index) {
    // The event names the point that changed, and each marker ignores the others' changes.
    if (index != _index) return;
    const CleaningPointState state = Data().State;
    if (_goContainer) _goContainer->SetActive(state != CleaningPointState::Clean);
    // Each list is tied to one state, so at most one group is visible; Clean matches none of them.
    ShowAll(_goDirty, state == CleaningPointState::Dirty);
    ShowAll(_goProcessing, state == CleaningPointState::Cleaning);
    ShowAll(_goFinished, state == CleaningPointState::WaitingForReward);
    if (_widgetButton) _widgetButton->SetInteractable(state != CleaningPointState::Clean);
    // Redraws at once instead of waiting up to 0.1 seconds for the coroutine, and empties the
    // circle when cleaning has just ended.
    UpdateTimer();
}

void WidgetCleaningPointOnScene::HandleTutorialPointGenerated(int index) {
    // The tutorial element is bound only by the marker whose index was generated, so the others
    // don't claim it.
    if (index != _index || !_widgetButton) return;
    if (auto* rect = platform::ui::RectTransform::Of(_widgetButton->transform()))
        _hardTutorialAggregator->Bind(this, rect, Definitions::Constants::HardTutorialElements::WidgetButtonCleaningPoint, true);
}

Core::Client::Routine WidgetCleaningPointOnScene::TimerProcess() {
    while (true) {
        UpdateTimer();
        co_yield Core::Client::CoroutineSystemWaitForSeconds(TimerRefreshSeconds);
    }
}

void WidgetCleaningPointOnScene::UpdateTimer() {
    // Stays 0 for the idle states, an unknown state and a cleaning whose times can't be used.
    float fill = 0.0f;
    const Game::CleaningPointData& point = Data();
    switch (point.State) {
    case CleaningPointState::Clean:
    case CleaningPointState::Dirty:
    case CleaningPointState::WaitingForReward:
        break;
    case CleaningPointState::Cleaning: {
        // A zero cleaning time or an unreadable end shows an empty circle; a clock that
        // ran past the end (or before the start) stays inside the circle.
        const auto total = std::chrono::duration<double>(_cleaningLogicManager->GetCleaningTime(_index)).count();
        const auto target = Game::SavedTime::ReadDateTime(point.TargetTime);
        if (total > 0.0 && target) {
            const auto now = Helpers::DateTimeExtensions::FromUnixMilliseconds(_gameContext->TimeManager->TimestampMs());
            const double left = std::chrono::duration<double>(*target - now).count();
            // With 60 seconds in total and 15 left the fill is 1 - 15/60 = 0.75. Five seconds past
            // the end, left is -5 and the raw 1.08 becomes 1; with 75 left the raw -0.25 becomes
            // 0.
            fill = static_cast<float>(std::clamp(1.0 - left / total, 0.0, 1.0));
        }
        break;
    }
    default:
        _logger.Error("Unknown cleaning point state {0}", static_cast<int>(point.State));
        break;
    }
    // The setter is called only for a changed value, as this runs ten times a second and the fill
    // is often the same.
    if (_imageCircleTimer && _imageCircleTimer->fillAmount() != fill) _imageCircleTimer->SetFillAmount(fill);
}

} // namespace Ui
