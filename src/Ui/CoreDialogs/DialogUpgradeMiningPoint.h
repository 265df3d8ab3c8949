/*
 * Shows one mining point through a dialog whose widgets cover stats, income and the assigned
 * manager. The widgets are built first and filled afterwards through SetData, so the same objects
 * can serve one point after another. The stat rows, income rows and manager slot hold injected
 * logic managers, while the income list holds just its rows. Ids, logic pointers and subscriptions
 * all belong to the current point, so they have to change together when the point does.
 */
#pragma once
// The mining point dialog: the point's three stat rows with their upgrade buttons, what it
// produces, and its manager slot. The navigation retargets it with SetData; every row drops
// its earlier subscriptions first, so only the current point's events reach it.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Definitions/Enums/Enums.h"
#include "Game/Features/DoubleProduction/DoubleProductionLogicManager.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Ui/Base/DialogLobbyBase.h"

namespace platform::ui {
// Forward declarations are enough here because the header holds these types by pointer; a source
// file that calls into them needs the full definition.
class Image;
class Text;
} // namespace platform::ui

namespace Ui {

// The tutorial targets the dialog binds, under the ids the tutorial's data names.
namespace MiningPointTargets {
// These texts have to match the tutorial's data character for character. The compiler checks the
// constant's name but not its text, so a typo here would show up as a target that is not found.
inline constexpr const char* ResourcesIncome = "RectTransform_ResourcesMine2";
inline constexpr const char* Manager = "WidgetButton_MiningPoint_Manager";
inline constexpr const char* UpgradeProductionSpeed = "WidgetButton_UpgradeProductionSpeed";
inline constexpr const char* UpgradeShipSpeed = "WidgetButton_UpgradeShipSpeed";
inline constexpr const char* UpgradeShipCapacity = "WidgetButton_UpgradeShipCapacity";
} // namespace MiningPointTargets

class WidgetUpgradeButton;
class InputReceiver;

// One row for one pair of point and stat. Manager events go to RefreshManagerBonus alone, so a
// changed manager redraws the bonus part without going through RefreshView.
class WidgetMiningPointStat : public WidgetGameBase {
public:
    using MiningPointStat = Definitions::Enums::MiningPointStat;

    void CustomCreate() override;
    void BuildView();
    void SetData(const std::string& miningPointId, MiningPointStat stat);
    void RefreshView();
    void RefreshManagerBonus();
    void HandleUpgradeClicked();
    WidgetUpgradeButton* UpgradeButton() const { return _widgetUpgradeButton; }

    // Template parts (tests read them).
    platform::ui::Image* _imageStatIcon = nullptr;
    platform::GameObject* _imageBonusBgrEmpty = nullptr;
    platform::GameObject* _imageBonusBgrBooster = nullptr;
    platform::ui::Image* _imageBonusBgrManager = nullptr;
    platform::ui::Image* _imageProgress = nullptr;
    platform::GameObject* _goProgressMaxLevelIcon = nullptr;
    platform::ui::Image* _imageUpgradeGradeIcon = nullptr;
    platform::GameObject* _goProgressIcon = nullptr;
    platform::ui::Text* _labelLevel = nullptr;
    platform::ui::Text* _labelStatName = nullptr;
    platform::ui::Text* _labelStatValue = nullptr;
    platform::ui::Text* _labelManagerBonus = nullptr;

private:
    // The arguments are ignored, so the bonus is redrawn whichever manager the event names. That
    // costs a spare redraw at times, but there is no id filter here that could go stale when the
    // row is retargeted.
    void HandleManagerChanged(std::string) { RefreshManagerBonus(); }
    void HandleManagerSet(std::string, std::string) { RefreshManagerBonus(); }

    WidgetUpgradeButton* _widgetUpgradeButton = nullptr;
    std::string _miningPointId;
    // Null until the row is given a point, and tied to _miningPointId: the two must be updated
    // together, or the row would show one point's id with another's logic.
    Game::MiningPointLogic* _miningPointLogic = nullptr;
    // The initial value is just a valid enum member; it does not mean that the row has been bound
    // to a stat.
    MiningPointStat _miningPointStat = MiningPointStat::ProductionSpeed;

    AppSystems::GameContext* _gameContext = nullptr;
    Game::MiningPointsLogicManager* _miningPoints = nullptr;
    Game::DoubleProductionLogicManager* _doubleProduction = nullptr;
    Game::ManagersLogicManager* _managers = nullptr;
    // The list has to name each field to be injected. A manager pointer added above but left out
    // here would keep its null initial value.
    DRAVOLT_VIEW_INJECT(WidgetGameBase, _gameContext, _miningPoints, _doubleProduction, _managers)
};

// One produced resource, with an active and an empty state under separate objects. SetData and
// SetEmpty choose between them, so a row can be reused when the next point produces fewer
// resources.
class WidgetMiningPointResourceIncome : public WidgetGameBase {
public:
    void CustomCreate() override;
    // Empty because the row takes no arguments when it is built; its content arrives later through
    // SetData or SetEmpty.
    void BuildView() {}
    void SetData(const std::string& miningPointId, const std::string& resourceId);
    void SetEmpty();
    void RefreshView();
    // Drops the subscriptions and nothing else: the ids and the texts stay as last shown until
    // SetData or SetEmpty runs. The aggregator is used without a null check, so the row must be
    // created first.
    void Clear() { _subscribeAggregator->ClearSubscriptions(); }

    platform::ui::Image* _imageResourceIcon = nullptr;
    platform::GameObject* _goActive = nullptr;
    platform::GameObject* _goEmpty = nullptr;
    platform::ui::Text* _labelResourceName = nullptr;
    platform::ui::Text* _labelAccumulatedValue = nullptr;
    platform::ui::Text* _labelResourceProductionPerSecond = nullptr;
    platform::ui::Text* _labelPercentage = nullptr;

private:
    std::string _resourceId;
    Game::MiningPointLogic* _pointLogic = nullptr;
    AppSystems::GameContext* _gameContext = nullptr;
    Game::MiningPointsLogicManager* _miningPoints = nullptr;
    DRAVOLT_VIEW_INJECT(WidgetGameBase, _gameContext, _miningPoints)
};

// Spreads a point's resources over a fixed set of rows. It injects no managers of its own because
// the rows hold the ones they need.
class WidgetResourcesIncome : public WidgetGameBase {
public:
    void CustomCreate() override;
    void BuildView();
    // Resources beyond the rows are not shown; rows beyond the resources show empty.
    void SetData(const std::string& miningPointId, const std::vector<std::string>& resources);
    void Clear();
    // Returns the member itself, not a copy, so the reference is valid only while this widget
    // lives.
    const std::vector<WidgetMiningPointResourceIncome*>& Rows() const { return _widgetMiningPoints; }

private:
    std::vector<WidgetMiningPointResourceIncome*> _widgetMiningPoints;
};

class WidgetManagerInMiningPoint : public WidgetGameBase {
public:
    void CustomCreate() override;
    void BuildView();
    // Stores the id and redraws nothing. SetData and SetEmpty take no point id, so a retarget has
    // to set it here as well.
    void SetMiningPointId(const std::string& miningPointId) { _miningPointId = miningPointId; }
    void SetData(const std::string& managerId);
    void SetEmpty();
    void HandleClick();

    InputReceiver* _inputReceiverMain = nullptr;
    InputReceiver* _inputReceiverManagerPortrait = nullptr;
    platform::GameObject* _goEmpty = nullptr;
    platform::GameObject* _goActive = nullptr;
    platform::ui::Text* _labelMultiplier = nullptr;
    platform::ui::Image* _imageManagerPortrait = nullptr;
    platform::ui::Image* _imageBgrPrimary = nullptr;
    platform::ui::Image* _imageBgrSecondary = nullptr;
    // The empty braces set all three pointers to null; without them the array would start with
    // indeterminate values.
    std::array<platform::ui::Image*, 3> _imageIconStats{};

private:
    // A single 1.0f fills all four components, so both colours start as opaque white (1, 1, 1, 1).
    glm::vec4 _defaultBgrColorPrimary{1.0f};
    glm::vec4 _defaultBgrColorSecondary{1.0f};
    std::string _miningPointId;
    AppSystems::GameContext* _gameContext = nullptr;
    Game::ManagersLogicManager* _managers = nullptr;
    DRAVOLT_VIEW_INJECT(WidgetGameBase, _gameContext, _managers)
};

// Owns the choice of the current point and manager and reaches the widgets through the pointers
// below. Those pointers start null, so the accessors can return null before the dialog is built.
class DialogUpgradeMiningPoint : public DialogLobbyBase {
public:
    using ArrowClicked = std::function<void(const std::string&)>;

    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView(const std::string& miningPointId, ArrowClicked onArrowClicked);
    // Retargets the open dialog to another point.
    void SetData(const std::string& miningPointId);
    void HandleManagerSet(std::string managerId, std::string miningPointId);
    void HandleManagerReset(std::string managerId);

    const std::string& MiningPointId() const { return _miningPointId; }
    // The enum's number is the array index, with no bounds check: the values must run from 0 to 2.
    // A stat numbered 3 would read past the end.
    WidgetMiningPointStat* StatRow(Definitions::Enums::MiningPointStat stat) const { return _stats[static_cast<size_t>(stat)]; }
    WidgetResourcesIncome* ResourcesIncome() const { return _widgetResourcesIncome; }
    WidgetManagerInMiningPoint* ManagerSlot() const { return _widgetManager; }
    // The production-speed row's button, a target of the quest hints.
    WidgetUpgradeButton* WidgetButtonUpgradeProductionSpeed() const;
    platform::GameObject* ManagerLevelBadge() const { return _goManagerLevel; }
    platform::ui::RectTransform* ButtonShowPrev() const { return _buttonShowPrev; }
    platform::ui::RectTransform* ButtonShowNext() const { return _buttonShowNext; }

private:
    void SetTitle(const std::string& title);

    // Indexed by MiningPointStat through StatRow, so the rows must be stored in enum order, and a
    // new stat needs a larger array.
    std::array<WidgetMiningPointStat*, 3> _stats{};
    WidgetResourcesIncome* _widgetResourcesIncome = nullptr;
    WidgetManagerInMiningPoint* _widgetManager = nullptr;
    platform::GameObject* _goManagerLevel = nullptr;
    platform::ui::Text* _labelManagerLevel = nullptr;
    platform::ui::RectTransform* _buttonShowPrev = nullptr;
    platform::ui::RectTransform* _buttonShowNext = nullptr;
    std::string _miningPointId;
    std::string _managerId;
    ArrowClicked _onArrowClicked;

    AppSystems::GameContext* _gameContext = nullptr;
    Game::ManagersLogicManager* _managers = nullptr;
    Game::MiningPointsLogicManager* _miningPoints = nullptr;
    DRAVOLT_INJECT_BASE(DialogLobbyBase, _gameContext, _managers, _miningPoints)

public:
    // The lobby base finds the navigation on top of the injected fields.
    void InjectViewFields(const AppSystems::LifetimeScope& scope) override {
        // An override replaces the base version, so the base has to be called explicitly;
        // InjectFields then covers this class's own fields.
        DialogLobbyBase::InjectViewFields(scope);
        InjectFields(scope);
    }
};

} // namespace Ui
