/*
 * Turns resource events from mining points and craft slots into short pop-ups over the world.
 * BuildView subscribes to both sources, using the managers that InjectViewFields has looked up
 * before. Mining loads pass through HandleResourceGet, which sums them per point and holds them
 * back within the interval, while crafted resources go straight to a pop-up at their building.
 * Both paths end in RemoveLater, which takes the pop-up away again. The sums and last show times
 * are kept by point id until CustomUninit.
 */
#include "Ui/Lobby/ScreenEffects.h"

#include "App/Time.h"
#include "AppSystems/Ui/UiManager.h"
#include "Game/Features/Craft/CraftLogic.h"
#include "Game/Features/Craft/CraftLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointLogic.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/GameView/Facilities/FacilityBuildingViews.h"
#include "Game/GameView/Facilities/FacilityBuildingsViewController.h"
#include "Gui/Canvas.h"
#include "Ui/OnScene/OnSceneViewBuilder.h"
#include "Ui/OnScene/WidgetResourceOnScene.h"

namespace Ui {

void ScreenEffects::InjectViewFields(const AppSystems::LifetimeScope& scope) {
    ScreenBase::InjectViewFields(scope);
    // A service that is not in the scope leaves a null pointer, which is why the later uses are
    // guarded. The raw pointers do not keep the services alive.
    _uiManager = scope.TryResolve<AppSystems::UiManager>().get();
    _facilityBuildingsViewController = scope.TryResolve<Game::FacilityBuildingsViewController>().get();
    _craftLogicManager = scope.TryResolve<Game::CraftLogicManager>().get();
    _miningPointsLogic = scope.TryResolve<Game::MiningPointsLogicManager>().get();
}

void ScreenEffects::BuildView() {
    if (_miningPointsLogic) {
        // Points that are already open are subscribed at once, and the event below covers those
        // unlocked while the screen is up.
        for (const auto& [id, point] : _miningPointsLogic->UnlockedMiningPoints()) ListenMiningPointResourceGet(id);
        _subscribeAggregator->ListenGameEvent(_miningPointsLogic->OnMiningPointUnlocked,
                                              [this](std::string id) { ListenMiningPointResourceGet(id); });
    }
    if (!_craftLogicManager) return;
    for (const auto& [unitId, unit] : _craftLogicManager->CraftUnits()) {
        // Just these two units have a building to show a pop-up over, so the others are skipped.
        // The slot listeners capture the flag by value, as they outlive this loop.
        const bool materials = unitId == "CraftUnitMaterials";
        if (!materials && unitId != "CraftUnitProducts") continue;
        for (const auto& slot : unit->Slots())
            _subscribeAggregator->ListenGameEvent(slot->OnResourceCrafted, [this, materials](std::string resourceId, double amount) {
                if (materials) ShowMaterialGet(resourceId, amount);
                else ShowProductGet(resourceId, amount);
            });
    }
}

// Call this once per point: a second call would add a second listener, and each load would then be
// counted twice.
void ScreenEffects::ListenMiningPointResourceGet(const std::string& miningPointId) {
    Game::MiningPointLogic* point = _miningPointsLogic ? _miningPointsLogic->GetMiningPoint(miningPointId) : nullptr;
    if (!point) return;
    // With a zero start time the first load shows as soon as game time is past the interval.
    // Creating both entries here also makes Accumulated return an empty map, not null, for a point
    // that has brought nothing yet.
    _lastTimeResourcesRawShowed[miningPointId] = 0.0f;
    _accumulatedResourcesRaw[miningPointId].clear();
    _subscribeAggregator->ListenGameEvent(point->OnResourcesGet, [this](const Game::MiningPointLogic::ShipLoad& load, const std::string& id) {
        Amounts amounts;
        // Adding instead of assigning keeps the total right should a resource occur twice: entries
        // of 3 and 4 become 7.
        for (const auto& [resourceId, amount] : load) amounts[resourceId] += amount;
        HandleResourceGet(amounts, id);
    });
}

void ScreenEffects::HandleResourceGet(const Amounts& amounts, const std::string& miningPointId) {
    Amounts& accumulated = _accumulatedResourcesRaw[miningPointId];
    for (const auto& [resourceId, amount] : amounts) accumulated[resourceId] += amount;
    const float now = static_cast<float>(platform::Time::time());
    float& last = _lastTimeResourcesRawShowed[miningPointId];
    // With the last pop-up at 10.0, a load at 10.1 is only added up, and one at 10.5 shows both
    // together. A gap of exactly the interval still waits.
    if (now - last <= RawResourcesWidgetShowInterval) return;
    ShowResourcesGet(accumulated, miningPointId);
    last = now;
    // The amounts are zeroed after the pop-up has been made from them, as both use the same map.
    // The keys stay, and Shown skips their zeros.
    for (auto& entry : accumulated) entry.second = 0.0;
}

const ScreenEffects::Amounts* ScreenEffects::Accumulated(const std::string& miningPointId) const {
    // Looking up with find keeps a query from creating an entry. The returned pointer leads into
    // the map, so it must not be used after CustomUninit.
    auto it = _accumulatedResourcesRaw.find(miningPointId);
    return it == _accumulatedResourcesRaw.end() ? nullptr : &it->second;
}

namespace {
// What came since the last pop-up; resources that brought nothing are left out.
ResourceAmountList Shown(const ScreenEffects::Amounts& amounts) {
    ResourceAmountList list;
    // The map is walked in the order of its resource ids, so a pop-up lists the same resources in
    // the same order each time.
    for (const auto& [resourceId, amount] : amounts)
        if (amount > 0.0) list.emplace_back(resourceId, amount);
    return list;
}
} // namespace

platform::Transform* ScreenEffects::PopUpPivot() {
    // Without an effects canvas the pop-ups hang under the screen itself, so the result is never
    // null.
    platform::ui::Canvas* canvas = _uiManager ? _uiManager->EffectsCanvas() : nullptr;
    return canvas ? &canvas->transform() : &transform();
}

// The pop-up must be an inner view of this screen, since the removal is asked of this screen.
void ScreenEffects::RemoveLater(Core::Client::Ui::WidgetBase* popUp) {
    // Cancelled with the screen's routines: a closed screen took its pop-ups with it.
    _processAggregator->FireAfterDelay([this, popUp] { RemoveInnerView(popUp); }, PopUpLifetimeSeconds);
}

void ScreenEffects::ShowResourcesGet(const Amounts& amounts, const std::string& miningPointId) {
    const ResourceAmountList list = Shown(amounts);
    // A load of nothing but zeros makes no pop-up at all.
    if (list.empty()) return;
    RemoveLater(CreateResourceOnScene(*_viewBuilder, this, PopUpPivot(), list, miningPointId));
}

void ScreenEffects::ShowMaterialGet(const std::string& resourceId, double amount) {
    // The building is looked up when the event comes. If it is not there at that moment, the
    // pop-up is dropped and not kept for later.
    if (_facilityBuildingsViewController && _facilityBuildingsViewController->CraftMaterialsBuildingView())
        ShowResourcesAt({{resourceId, amount}}, _facilityBuildingsViewController->CraftMaterialsBuildingView()->transform().position());
}

void ScreenEffects::ShowProductGet(const std::string& resourceId, double amount) {
    if (_facilityBuildingsViewController && _facilityBuildingsViewController->CraftProductsBuildingView())
        ShowResourcesAt({{resourceId, amount}}, _facilityBuildingsViewController->CraftProductsBuildingView()->transform().position());
}

// Crafted amounts are neither summed nor held back: each event with a positive amount gets its own
// pop-up, placed by world position instead of by point id.
void ScreenEffects::ShowResourcesAt(const Amounts& amounts, const glm::vec3& worldPosition) {
    const ResourceAmountList list = Shown(amounts);
    if (list.empty()) return;
    RemoveLater(CreateResourceOnScene(*_viewBuilder, this, PopUpPivot(), list, worldPosition));
}

void ScreenEffects::CustomUninit() {
    // Both maps go together, so a screen that is built again does not start with sums from its
    // earlier life.
    _accumulatedResourcesRaw.clear();
    _lastTimeResourcesRawShowed.clear();
    ScreenBase::CustomUninit();
}

} // namespace Ui
