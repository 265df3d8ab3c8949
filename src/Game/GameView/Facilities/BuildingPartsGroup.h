#pragma once
// A building's looks that change with upgrades: the group shows the last part whose
// upgrade is unlocked, else its first default part, and reports a change of look after
// its first (silent) update.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Scene/GameObject.h"

namespace Game {

class ScenePropsObject;

class BuildingPartView : public platform::Component {
public:
    BuildingPartView() = default;
    BuildingPartView(bool isDefault, std::string upgradeId) : IsDefault(isDefault), UpgradeId(std::move(upgradeId)) {}
    void SetActive(bool active) { gameObject().SetActive(active); }

    bool IsDefault = false;
    std::string UpgradeId;
    // The part's footprint, when it has one.
    ScenePropsObject* Props = nullptr;
};

class BuildingPartsGroup : public platform::Component {
public:
    static constexpr int NoPart = -1;

    void Init(std::function<void(BuildingPartsGroup&)> onPartsChanged);
    void UpdateView();
    void Uninit();
    bool TryGetActivePartPropsObject(ScenePropsObject*& scenePropsObject) const;

    int LastVisiblePartId() const { return _lastVisiblePartId; }
    const std::vector<BuildingPartView*>& Parts() const { return _parts; }

protected:
    void OnDestroy() override { Uninit(); }

private:
    std::vector<BuildingPartView*> _parts;
    std::function<void(BuildingPartsGroup&)> _onPartsChanged;
    int _lastVisiblePartId = NoPart;
    bool _firstUpdatePassed = false;

    UpgradesLogicManager* _upgradesLogic = nullptr;
    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscribeAggregator;
    DRAVOLT_INJECT(_upgradesLogic, _subscribeAggregator)
};

} // namespace Game
