#pragma once
// The build price tag over a mining point that can be bought now: shown while the point
// is buyable and not yet bought, greyed while the wallet is short of the price in "Soft".
// A tap buys it, unless the tutorial still keeps the build locked; the first mine is
// never locked, so the tutorial can walk the player through buying it.
#include <string>
#include <vector>

#include "AppSystems/Ui/UiManager.h"
#include "Definitions/Upgrades/UpgradesHolderDef.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Gui/Graphic.h"
#include "SystemUi/WidgetButton.h"
#include "Ui/OnScene/WidgetOnScene.h"

namespace Ui {

class GrayscaleEffectBase;

class WidgetMiningPointOnScene : public WidgetOnSceneLockedOnTransformBase {
public:
    void CustomCreate() override;
    void CustomUninit() override;

    void BuildView(const platform::Transform* miningPointTransform, const std::string& miningPointId);
    void RefreshView();
    void RefreshButtonActiveState();
    void HandleUnlockClick();

    SystemUi::WidgetButton* WidgetButtonUnlock() const { return _widgetButtonUnlock; }
    const std::string& MiningPointId() const { return _miningPointId; }
    bool Locked() const { return _locked; }

    // Template parts, bound by child name.
    SystemUi::WidgetButton* _widgetButtonUnlock = nullptr;
    platform::ui::Text* _labelPrice = nullptr;

private:
    void HandleMiningPointUnlocked(std::string miningPointId);
    void HandleMiningPointsUpgradeUnlocked(const Definitions::Upgrades::Bonuses::UnlockMiningPointsUpgradeBonusDef& bonus);
    void HandleCurrencyChanged(std::string currencyId, double value);
    void HandleUiUnlocked(Definitions::Enums::LockedUiTags tag);

    std::vector<GrayscaleEffectBase*> _grayscaleEffects;
    std::string _miningPointId;
    bool _locked = false;

    Game::MiningPointsLogicManager* _miningPointsLogicManager = nullptr;
    Game::UpgradesLogicManager* _upgradesLogicManager = nullptr;
    Game::CurrencyLogicManager* _currencyLogicManager = nullptr;
    AppSystems::UnlockUiManager* _unlockUiManager = nullptr;
    DRAVOLT_VIEW_INJECT(WidgetOnSceneLockedOnTransformBase, _miningPointsLogicManager, _upgradesLogicManager, _currencyLogicManager,
                        _unlockUiManager)
};

} // namespace Ui
