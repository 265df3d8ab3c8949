/*
 * Declares a dialog that owns the selection state, and the row widget it lists resources with. The
 * dialog keeps the current tab, the selected resource id and the amount to sell, while a row keeps
 * its own resource id, colours and selected flag. A row gets its click callback through BuildView,
 * so it needs no pointer to the dialog. Both classes receive their managers by injection and take
 * resource changes as an id with an amount.
 */
#pragma once
// The stock and its market: the held resources by kind (raw, material, product), one picked
// and a share of it sold for "Soft" with a slider. The last share chosen is kept in the saved
// production-resources record and offered again.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AppSystems/LocalProfile/GameContext.h"
#include "Definitions/Enums/Enums.h"
#include "Game/Features/Craft/CraftLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesMarketLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/GameView/GameScreen/GameScreensController.h"
#include "Ui/Base/DialogLobbyBase.h"

namespace platform::ui {
// Forward declarations are enough here because these types appear only as pointers. Code that
// calls their methods must include their full headers.
class Button;
class Image;
class ScrollRect;
class Slider;
class Text;
} // namespace platform::ui

namespace SystemUi {
class WidgetButton;
}

namespace Ui {

class WidgetTabButton;

namespace StockTargets {
// These names identify interface targets by text, so code looking one up should use the constant
// and not a second copy of the string.
inline constexpr const char* Sell = "WidgetButton_Stock_Sell";
inline constexpr const char* FirstResource = "WidgetButton_FirstResourceInStock";
} // namespace StockTargets

// One row of the resource list. The view pointers start null, so nothing may be drawn through them
// until they have been assigned.
class WidgetResourceStockInfo : public WidgetGameBase {
public:
    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView(const std::string& resourceId, std::function<void()> onClick, int colorId);
    void SetSelected(bool selected, bool immediate);
    void RefreshView();
    const std::string& ResourceId() const { return _resourceId; }
    bool Selected() const { return _selected; }

    platform::ui::Button* _button = nullptr;
    platform::ui::Image* _imageIconResource = nullptr;
    platform::ui::Text* _labelResourceName = nullptr;
    platform::ui::Text* _labelCollectedValue = nullptr;
    platform::ui::Text* _labelPriceValue = nullptr;
    // The position in this array is also the first index of _bgrColors, so both must keep the same
    // order of backgrounds. For example, _bgrColors[1][2] is the selected colour for
    // _imagesBgr[1].
    std::array<platform::ui::Image*, 3> _imagesBgr{};
    platform::Transform* _pivotScalable = nullptr;
    // Per background: the even-row, odd-row and selected colours.
    std::array<std::array<glm::vec4, 3>, 3> _bgrColors{};
    float _selectedLocalScale = 1.04f;

private:
    // The event names the resource that changed, which need not be this row's, so the id is
    // compared first and other rows skip the redraw. The amount is ignored here.
    void HandleResourceChanged(std::string resourceId, double) {
        if (resourceId == _resourceId) RefreshView();
    }

    std::array<glm::vec4, 3> _colors{};
    std::string _resourceId;
    bool _selected = false;
    AppSystems::GameContext* _gameContext = nullptr;
    Game::ProductionResourcesLogicManager* _resources = nullptr;
    Game::ProductionResourcesMarketLogicManager* _market = nullptr;
    // The macro names the three pointers above as injected fields. A new manager pointer has to be
    // added to this list as well as declared.
    DRAVOLT_VIEW_INJECT(WidgetGameBase, _gameContext, _resources, _market)
};

class DialogStock : public DialogLobbyBase {
public:
    using ProductionResourceType = Definitions::Resources::ProductionResourceType;

    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView();
    void SwitchResourcesType(ProductionResourceType type);
    void SwitchResourceId(const std::string& resourceId);

    // The result is a pointer, so callers should allow for null when the list has no rows.
    WidgetResourceStockInfo* FirstResourceWidget() const;
    SystemUi::WidgetButton* WidgetButtonSell() const { return _widgetButtonSell; }
    // Returns a reference to the dialog's own vector, not a copy. Iterators taken from it do not
    // survive a change that reallocates the vector.
    const std::vector<WidgetResourceStockInfo*>& Rows() const { return _rows; }
    // Uses at(), so asking for a type that has no entry in the map throws std::out_of_range and
    // does not insert a null button.
    WidgetTabButton* TabButton(ProductionResourceType type) const { return _tabButtons.at(type); }
    platform::ui::Slider* SellSlider() const { return _sliderSellPercentage; }
    ProductionResourceType TabState() const { return _tabState; }
    const std::string& SelectedResourceId() const { return _selectedResourceId; }
    double AmountToSell() const { return _resourceAmountToSell; }

    platform::GameObject* _pivotPanelSell = nullptr;
    platform::ui::Text* _labelResourcesToSellAmount = nullptr;
    platform::ui::Text* _labelResourcesToSellIncome = nullptr;

private:
    bool CheckResourceTypeTabUnlocked(ProductionResourceType type) const;
    void RefreshTabsLockedState();
    // The id of the unlocked upgrade is not used: any unlock makes the dialog check its tabs
    // again.
    void HandleUpgradeUnlocked(std::string) { RefreshTabsLockedState(); }
    void HandleSliderValueChanged(float value);
    void HandleResourceChanged(std::string resourceId, double);
    void HandleSellClicked();
    std::vector<std::string> ResourcesOf(ProductionResourceType type) const;

    // The map is ordered by the enum's values, so a loop over it visits the tabs in that order
    // whatever the order of insertion.
    std::map<ProductionResourceType, WidgetTabButton*> _tabButtons;
    platform::Transform* _containerResources = nullptr;
    platform::ui::ScrollRect* _scrollRect = nullptr;
    platform::ui::Slider* _sliderSellPercentage = nullptr;
    SystemUi::WidgetButton* _widgetButtonSell = nullptr;
    std::vector<WidgetResourceStockInfo*> _rows;
    ProductionResourceType _tabState = ProductionResourceType::Raw;
    bool _firstResourceTabOpened = false;
    std::string _selectedResourceId;
    double _resourceAmountToSell = 0;

    Game::ProductionResourcesLogicManager* _productionResourcesLogic = nullptr;
    Game::ProductionResourcesMarketLogicManager* _productionResourcesMarketLogic = nullptr;
    Game::MiningPointsLogicManager* _miningPointsLogic = nullptr;
    Game::CraftLogicManager* _craftLogic = nullptr;
    Game::GameScreensController* _gameScreensController = nullptr;
    Game::UpgradesLogicManager* _upgradesLogic = nullptr;
    AppSystems::GameContext* _gameContext = nullptr;
    DRAVOLT_INJECT_BASE(DialogLobbyBase, _productionResourcesLogic, _productionResourcesMarketLogic, _miningPointsLogic, _craftLogic,
                        _gameScreensController, _upgradesLogic, _gameContext)

public:
    // The lobby base finds the navigation on top of the injected fields.
    void InjectViewFields(const AppSystems::LifetimeScope& scope) override {
        // The base call comes first and InjectFields then fills the seven pointers listed in the
        // macro. Leaving out either call would skip that half of the setup.
        DialogLobbyBase::InjectViewFields(scope);
        InjectFields(scope);
    }
};

} // namespace Ui
