#pragma once
// The upgrades tree: a scrollable picture of one node per upgrade under the start node, each
// joined to the upgrades it requires by a connector of two halves (the upper half lit by the
// node above, the lower by the node below), and the panel of the selected upgrade with its
// prices, its lock reasons and the unlock button. The template is written from the
// definitions by tools/ui/upgrades_tree.py.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "AppSystems/LocalProfile/GameContext.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Gui/Controls.h"
#include "Gui/Graphic.h"
#include "Ui/Base/DialogLobbyBase.h"

namespace SystemUi {
class WidgetButton;
}

namespace Ui {

class GrayscaleEffectBase;

inline constexpr const char* TargetUpgradeCraftUnitMaterials = "WidgetButton_Upgrade_CraftUnitMaterials";
inline constexpr const char* TargetUpgradeUnlock = "WidgetButton_Upgrade_Unlock";

class WidgetUpgradeLine : public WidgetGameBase {
public:
    // A half's colour: selected, else lit when unlocked or available, else inactive.
    static const glm::vec4& HalfColor(bool selected, bool unlocked, bool canBeUnlocked, const glm::vec4& lit, const glm::vec4& inactive,
                                      const glm::vec4& selectedColor);

    void CustomCreate() override;
    void BuildView() {}
    void SetTopLineState(bool selected, bool unlocked, bool canBeUnlocked);
    void SetBottomLineState(bool selected, bool unlocked, bool canBeUnlocked);
    void SetTopLineColor(const glm::vec4& color) { _topColor = color; }
    void SetBottomLineColor(const glm::vec4& color) { _bottomColor = color; }
    glm::vec4 TopColor() const;
    glm::vec4 BottomColor() const;

    // Template parts and settings: the nodes it joins (the upper one requires nothing of the
    // lower: the lower requires the upper; "" is the start node).
    std::vector<platform::ui::Image*> _imageTop;
    std::vector<platform::ui::Image*> _imageBottom;
    std::string _topNodeId, _bottomNodeId;
    glm::vec4 _inactiveColor{0.5f, 0.5f, 0.5f, 1.0f}, _selectedColor{1.0f};

private:
    glm::vec4 _topColor{1.0f}, _bottomColor{1.0f};
};

class WidgetUpgradeInTree : public WidgetGameBase {
public:
    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView(std::function<void()> onClick);
    void RefreshView();
    void SetSelected(bool selected);

    const std::string& UpgradeId() const { return _upgradeId; }
    bool IsStartPoint() const { return _isStartPoint; }
    bool MarkerShown() const;
    platform::ui::Button* Button() const { return _button; }

    // Settings from the layout.
    bool _isStartPoint = false;
    std::string _upgradeId;
    glm::vec4 _bgrSelectedColor{1.0f}, _bgrInactiveColor{0.5f}, _fgrInactiveColor{0.6f}, _iconUnlockedColor{1.0f},
        _iconCanBeUnlockedColor{1.0f}, _iconNotAvailableColor{0.6f};
    // Parts.
    platform::GameObject* _buttonMarker = nullptr;
    platform::ui::Image* _imageIcon = nullptr;
    GrayscaleEffectBase* _iconGrayscaleEffect = nullptr;
    platform::ui::Image* _imageBgr = nullptr;
    platform::ui::Image* _imageFgr = nullptr;
    platform::GameObject* _imageSelected = nullptr;
    platform::ui::Button* _button = nullptr;
    // Filled by the dialog from the connectors' ends.
    std::vector<WidgetUpgradeLine*> _widgetLinesTop;
    std::vector<WidgetUpgradeLine*> _widgetLinesBot;

    DRAVOLT_VIEW_INJECT(WidgetGameBase, _gameContext, _upgradesLogicManager, _productionResources)

private:
    AppSystems::GameContext* _gameContext = nullptr;
    Game::UpgradesLogicManager* _upgradesLogicManager = nullptr;
    Game::ProductionResourcesLogicManager* _productionResources = nullptr;
    bool _isSelected = false;
    glm::vec4 _bgrDefaultColor{1.0f}, _fgrDefaultColor{1.0f};
};

class WidgetResourcePrice : public WidgetGameBase {
public:
    void CustomCreate() override;
    void BuildView(const std::string& resourceId, double price);
    void RefreshView();
    void HandleResourcesChanged(const std::string& resourceId, double amount);
    int Refreshes() const { return _refreshes; }

    platform::ui::Image* _imageResourceIcon = nullptr;
    platform::ui::Text* _labelAmount = nullptr;

    DRAVOLT_VIEW_INJECT(WidgetGameBase, _gameContext, _productionResources)

private:
    AppSystems::GameContext* _gameContext = nullptr;
    Game::ProductionResourcesLogicManager* _productionResources = nullptr;
    std::string _resourceId;
    double _value = 0;
    int _refreshes = 0;
};

class WidgetUpgrade : public WidgetGameBase {
public:
    // The lock reasons of a locked upgrade that cannot be unlocked yet: the rank's when it is
    // not reached, then the required upgrades still locked, in the order the upgrade lists them.
    struct LockReasons {
        bool Rank = false;
        std::vector<std::string> Upgrades;
    };
    static LockReasons GetLockReasons(const Game::UpgradesLogicManager& upgrades, const std::string& upgradeId,
                                      const Definitions::Upgrades::UpgradeDef& def);

    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView();
    void SetData(const std::string& upgradeId);
    void RefreshView();
    void UpdateUpgradeButtonInteractive();
    void HandleClick();

    SystemUi::WidgetButton* GetWidgetUpgradeButton() const { return _widgetButtonUpgrade; }
    const std::string& UpgradeId() const { return _upgradeId; }
    const std::vector<WidgetResourcePrice*>& Prices() const { return _widgetResourcePrices; }

    platform::GameObject* _goActive = nullptr;
    platform::GameObject* _goInactive = nullptr;
    platform::GameObject* _goUnlocked = nullptr;
    platform::Transform* _pivotButton = nullptr;
    platform::ui::RectTransform* _containerResourcePrices = nullptr;
    platform::ui::Text* _labelName = nullptr;
    platform::ui::Text* _labelDescription = nullptr;
    platform::ui::Text* _labelUnlocked = nullptr;
    platform::ui::Text* _labelLockReasonRank = nullptr;
    std::vector<platform::ui::Text*> _labelsLockReasonUpgrade;
    platform::ui::Image* _imageBgrColored = nullptr;
    platform::ui::Image* _imageIconBgr = nullptr;
    platform::ui::Image* _imageIcon = nullptr;
    platform::GameObject* _imageWires = nullptr;
    platform::GameObject* _imageCheckMark = nullptr;
    glm::vec4 _iconInactiveColor{0.6f}, _iconBgrInactiveColor{0.5f}, _coloredBgrInactiveColor{0.5f}, _coloredBgrNotSelectedColor{0.5f};

    DRAVOLT_VIEW_INJECT(WidgetGameBase, _gameContext, _upgradesLogicManager, _productionResources)

private:
    void RemovePrices();

    AppSystems::GameContext* _gameContext = nullptr;
    Game::UpgradesLogicManager* _upgradesLogicManager = nullptr;
    Game::ProductionResourcesLogicManager* _productionResources = nullptr;
    SystemUi::WidgetButton* _widgetButtonUpgrade = nullptr;
    std::vector<WidgetResourcePrice*> _widgetResourcePrices;
    std::string _upgradeId;
    const Definitions::Upgrades::UpgradeDef* _def = nullptr;
    glm::vec4 _defaultIconBgrColor{1.0f}, _defaultColoredBgrColor{1.0f};
};

class DialogUpgradesTree : public DialogLobbyBase {
public:
    static constexpr float ScrollSeconds = 0.5f;
    // Refuses (FormatException) a tree with two nodes of one id or a connector whose end names
    // no node: the template build (start-up checks, the template test) finds it, not the
    // player's first open.
    static void CheckTree(const platform::Transform& root, const std::string& place);

    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView();
    void HandleWidgetClicked(WidgetUpgradeInTree* node);
    // The node, after a scroll that brings it into view; null when no node has that id.
    WidgetUpgradeInTree* GetUpgradeWidgetAndScrollToIt(const std::string& upgradeId);

    const std::string& SelectedUpgradeId() const { return _selectedUpgradeId; }
    const std::map<std::string, WidgetUpgradeInTree*>& Nodes() const { return _upgradeWidgets; }
    const std::vector<WidgetUpgradeLine*>& Lines() const { return _lines; }
    WidgetUpgrade* Panel() const { return _widgetUpgrade; }
    SystemUi::WidgetButton* WidgetUpgradeButton() const { return _widgetUpgrade ? _widgetUpgrade->GetWidgetUpgradeButton() : nullptr; }

    platform::ui::ScrollRect* _scrollRect = nullptr;
    platform::Transform* _containerUpgradesWidgets = nullptr;
    platform::Transform* _containerLines = nullptr;
    WidgetUpgrade* _widgetUpgrade = nullptr;

private:
    std::map<std::string, WidgetUpgradeInTree*> _upgradeWidgets;
    std::vector<WidgetUpgradeLine*> _lines;
    std::string _selectedUpgradeId;
};

void RegisterUpgradesTreeComponents();

WidgetResourcePrice* CreateResourcePrice(AppSystems::ViewBuilderManager& builder, Core::Client::Ui::WidgetBase* parent,
                                         platform::Transform* pivot, const std::string& resourceId, double value);
WidgetResourcePrice* CreateResourcePriceInline(AppSystems::ViewBuilderManager& builder, Core::Client::Ui::WidgetBase* parent,
                                               platform::Transform* pivot, const std::string& resourceId, double value);

} // namespace Ui
