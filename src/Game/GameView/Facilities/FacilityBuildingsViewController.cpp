/*
 * Keeps the level's fixed buildings in step with what the player has unlocked. Init takes the
 * views from the scene installer, gives them their tap callbacks, subscribes to the logic managers
 * and then applies the current state once, so later events have just changes to handle. An unlock
 * event first refreshes the active flags and then passes the building's footprint on through
 * OnFacilityBuildingUnlocked. Part groups reach the same event through their own change callback.
 */
#include "Game/GameView/Facilities/FacilityBuildingsViewController.h"

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Game/GameCamera/CameraController.h"

namespace Game {

void FacilityBuildingsViewController::Init() {
    AppSystems::DependencyScope::Inject(*this);
    _stockBuildingView = _gameSceneInstaller->StockBuildingView();
    _craftMaterialsBuildingView = _gameSceneInstaller->CraftMaterialsBuildingView();
    _craftProductsBuildingView = _gameSceneInstaller->CraftProductsBuildingView();
    _passiveIncomeBuildingView = _gameSceneInstaller->PassiveIncomeBuildingView();
    _buildingPartsGroups = _gameSceneInstaller->BuildingPartsGroups();

    // The stock building is used without a null test here and in UpdateBuildingStates, so the
    // level has to supply it; the other three buildings may be missing.
    _stockBuildingView->Init([this] { OnStockBuildingClicked.Invoke(); });
    if (_craftMaterialsBuildingView)
        _craftMaterialsBuildingView->Init(CraftUnitMaterials, [this] { OnCraftBuildingClicked.Invoke(CraftUnitMaterials); });
    if (_craftProductsBuildingView)
        _craftProductsBuildingView->Init(CraftUnitProducts, [this] { OnCraftBuildingClicked.Invoke(CraftUnitProducts); });
    if (_passiveIncomeBuildingView) _passiveIncomeBuildingView->Init([this] { OnPassiveIncomeBuildingClicked.Invoke(); });
    // The logic manager holds this pointer until Uninit replaces it with null; it is already null
    // here when the level has no such building.
    _passiveIncomeLogic->SetPassiveIncomeBuildingView(_passiveIncomeBuildingView);
    // A group's first update doesn't call back, so setting the groups up neither moves the camera
    // nor reports an unlock.
    for (BuildingPartsGroup* group : _buildingPartsGroups)
        group->Init([this](BuildingPartsGroup& changed) { HandlePartsChanged(changed); });

    _subscribeAggregator->ListenGameEvent(_craftLogic->OnCraftUnitUnlocked, this,
                                          &FacilityBuildingsViewController::HandleCraftUnitUnlocked);
    _subscribeAggregator->ListenGameEvent(_boostersLogic->OnBoosterUsed, this, &FacilityBuildingsViewController::HandleBoosterUsed);
    _subscribeAggregator->ListenGameEvent(_boostersLogic->OnBoosterExpired, this,
                                          &FacilityBuildingsViewController::HandleBoosterExpired);
    _subscribeAggregator->ListenGameEvent(_passiveIncomeLogic->OnPassiveIncomeUnlocked, this,
                                          &FacilityBuildingsViewController::HandlePassiveIncomeUnlocked);
    UpdateBuildingStates();
    // A craft booster still running from before the load shows its aura at once, not
    // only from the next booster event.
    HandleBoosterUsed({});
}

// The null tests and the initially empty group list let this run even when Init has not.
void FacilityBuildingsViewController::Uninit() {
    if (_passiveIncomeLogic) _passiveIncomeLogic->SetPassiveIncomeBuildingView(nullptr);
    if (_subscribeAggregator) _subscribeAggregator->ClearSubscriptions();
    for (BuildingPartsGroup* group : _buildingPartsGroups) group->Uninit();
    for (FacilityBuildingView* b : std::initializer_list<FacilityBuildingView*>{
             _stockBuildingView, _craftMaterialsBuildingView, _craftProductsBuildingView, _passiveIncomeBuildingView})
        if (b) b->Uninit();
}

// Every flag is read again from the upgrades logic instead of being taken from the event, so
// calling this repeatedly gives the same result.
void FacilityBuildingsViewController::UpdateBuildingStates() {
    if (_craftMaterialsBuildingView)
        _craftMaterialsBuildingView->gameObject().SetActive(_upgradesLogic->CheckCraftUnitIsUnlocked(CraftUnitMaterials));
    if (_craftProductsBuildingView)
        _craftProductsBuildingView->gameObject().SetActive(_upgradesLogic->CheckCraftUnitIsUnlocked(CraftUnitProducts));
    if (_passiveIncomeBuildingView)
        _passiveIncomeBuildingView->gameObject().SetActive(_upgradesLogic->CheckPassiveIncomeUnlocked());
    _stockBuildingView->gameObject().SetActive(true);
}

// A missing building or footprint still raises the event, with null, so listeners have to accept a
// null pointer.
void FacilityBuildingsViewController::RaiseUnlocked(const FacilityBuildingView* building) {
    OnFacilityBuildingUnlocked.Invoke(building ? building->Props() : nullptr);
}

void FacilityBuildingsViewController::HandleCraftUnitUnlocked(std::string craftUnitId) {
    // The building is made active before the event goes out, so listeners already find it shown.
    UpdateBuildingStates();
    // Any id other than CraftUnitMaterials is treated as the products unit.
    RaiseUnlocked(craftUnitId == CraftUnitMaterials ? _craftMaterialsBuildingView : _craftProductsBuildingView);
}

void FacilityBuildingsViewController::HandlePassiveIncomeUnlocked() {
    UpdateBuildingStates();
    RaiseUnlocked(_passiveIncomeBuildingView);
}

// The id is ignored in favour of the current booster state. That is why Init can call this with an
// empty string, and why another kind of booster starts no effect by itself.
void FacilityBuildingsViewController::HandleBoosterUsed(std::string) {
    if (!_boostersLogic->IsCraftSpeedBoosterActive()) return;
    for (CraftBuildingView* b : {_craftMaterialsBuildingView, _craftProductsBuildingView})
        if (b) b->ShowBoostEffects(true);
}

void FacilityBuildingsViewController::HandleBoosterExpired(std::string) {
    // When one craft-speed booster ends while another still runs, the effect has to stay on.
    if (_boostersLogic->IsCraftSpeedBoosterActive()) return;
    for (CraftBuildingView* b : {_craftMaterialsBuildingView, _craftProductsBuildingView})
        if (b) b->ShowBoostEffects(false);
}

// The camera turns to the group even if its new part has no footprint; in that case no unlock is
// raised. Without a camera in the scope the scroll is skipped and the footprint is still reported.
void FacilityBuildingsViewController::HandlePartsChanged(BuildingPartsGroup& group) {
    if (auto* camera = AppSystems::DependencyScope::Game()->TryResolve<CameraController>().get())
        camera->ScrollTo(group.transform().position(), PartsChangedZoom, PartsChangedScrollSeconds);
    ScenePropsObject* props = nullptr;
    if (group.TryGetActivePartPropsObject(props)) OnFacilityBuildingUnlocked.Invoke(props);
}

std::vector<ScenePropsObject*> FacilityBuildingsViewController::GetUnlockedBuildingsProps() const {
    std::vector<ScenePropsObject*> props;
    const auto add = [&](const FacilityBuildingView* b) {
        if (b && b->Props()) props.push_back(b->Props());
    };
    // The order matters to callers that expect the stock building first. With materials unlocked,
    // products and passive income locked, and one group showing a part with a footprint, the
    // result is stock, materials, part.
    add(_stockBuildingView);
    if (_upgradesLogic->CheckCraftUnitIsUnlocked(CraftUnitMaterials)) add(_craftMaterialsBuildingView);
    if (_upgradesLogic->CheckCraftUnitIsUnlocked(CraftUnitProducts)) add(_craftProductsBuildingView);
    if (_upgradesLogic->CheckPassiveIncomeUnlocked()) add(_passiveIncomeBuildingView);
    for (BuildingPartsGroup* group : _buildingPartsGroups) {
        ScenePropsObject* part = nullptr;
        if (group->TryGetActivePartPropsObject(part)) props.push_back(part);
    }
    return props;
}

} // namespace Game
