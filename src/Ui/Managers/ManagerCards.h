/*
 * Declares views that keep a manager's string id and read the rest through ManagersLogicManager,
 * so a redraw needs the id and no copy of the saved data. The full card is a composition: it holds
 * the plain card, the bonus icons, the progress bar and the source name as child widgets. Callers
 * first create a card with its config, then give it an id through SetData, then attach a click
 * listener. Bonus rows work differently and take their manager and stat in BuildView. Pointers to
 * template parts start as null, so code that touches them has to allow for a template without that
 * part.
 */
#pragma once
// The widgets that show one manager: the portrait card, its full form (stat icons, card
// progress, marker, workplace) chosen by a ManagerCardConfig, and the rows of a manager's
// stat multipliers. Parts are bound by child name from the templates.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "AppSystems/LocalProfile/GameContext.h"
#include "Definitions/Enums/Enums.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Gui/Controls.h"
#include "Gui/Graphic.h"
#include "Ui/Base/WidgetGameBase.h"

namespace Ui {

class GrayscaleEffectBase;
class ImageGrayscaleEffect;
class TextGrayscaleEffect;
class WidgetProgressBar;

// Six independent switches, off by default. The full card keeps its own copy, so a config can be a
// temporary at the call. The mining point picker, for instance, passes true, true, false, true,
// true, false: name, level, effects and mining point are on, progress and marker are off.
class ManagerCardConfig {
public:
    ManagerCardConfig() = default;
    // The arguments are positional and share one type, so two swapped flags still compile. Their
    // order is the order of the fields below; keep both in step when adding a flag.
    ManagerCardConfig(bool showName, bool showLevel, bool showProgress, bool showEffects, bool showMiningPoint, bool showMarker)
        : ShowName(showName), ShowLevel(showLevel), ShowProgress(showProgress), ShowEffects(showEffects),
          ShowMiningPoint(showMiningPoint), ShowMarker(showMarker) {}
    // The braces call the six-argument constructor, so a new flag has to be added here too.
    static ManagerCardConfig ShowAll() { return {true, true, true, true, true, true}; }
    // Empty braces select the default constructor, which leaves the flags at false.
    static ManagerCardConfig ShowEmpty() { return {}; }

    bool ShowName = false;
    bool ShowLevel = false;
    bool ShowProgress = false;
    bool ShowEffects = false;
    bool ShowMiningPoint = false;
    bool ShowMarker = false;
};

// The stat icon sprite and the tier's colours, shared by the cards and the dialogs.
const std::string& StatIconSprite(const AppSystems::GameContext& context, Definitions::Enums::MiningPointStat stat);
// Returns a reference into the definitions, and callers bind it as const auto& to avoid copying
// the colour set.
const Definitions::Managers::TierUISettingsDef& TierSettings(const AppSystems::GameContext& context, Definitions::Enums::Tier tier);
// Turns a colour from the definitions into the vector that the widgets' SetColor takes.
glm::vec4 ColorOf(const Definitions::Common::ColorDef& color);

// Works from a mining point id, not a manager id, so its owner has to find out where the manager
// works before calling SetData.
class WidgetSourceName : public WidgetGameBase {
public:
    void CustomCreate() override;
    void BuildView() {}
    void SetData(const std::string& miningPointId);
    platform::ui::Text* _labelSourceName = nullptr;
};

class WidgetManagerCard : public WidgetGameBase {
public:
    void CustomCreate() override;
    void BuildView() {}
    // The name switch comes with the data here, because this card has no config of its own.
    void SetData(const std::string& managerId, bool showName);
    void RefreshView();
    void ColorizeTintedImages(Definitions::Enums::Tier tier);
    void SetGrayScale(bool grey);
    void SetLevelActive(bool active);
    void SetClickListener(std::function<void()> action);
    // The parameter list of the lambda picks the overload: this one hands the card's manager id to
    // the action, so one handler can serve a whole list of cards.
    void SetClickListener(std::function<void(const std::string&)> action);
    void HandleClick();

    // May be null, and the dialogs test it before binding a tutorial target to it.
    platform::ui::RectTransform* ButtonUiRect() const;
    // Refers to the card's own string, so copy it if it must outlive the card or a later SetData.
    const std::string& ManagerId() const { return _managerId; }

    platform::ui::Image* _imageManager = nullptr;
    platform::ui::Text* _labelLevel = nullptr;
    platform::ui::Button* _button = nullptr;
    platform::GameObject* _goLevelContainer = nullptr;
    platform::ui::Text* _labelManagerName = nullptr;
    std::vector<GrayscaleEffectBase*> _grayscaleEffects;
    ImageGrayscaleEffect* _imageBackground = nullptr;
    ImageGrayscaleEffect* _imageForeground = nullptr;
    TextGrayscaleEffect* _labelNameGrayscaleEffect = nullptr;

    // An injected dependency appears twice, as an entry in this list and as a pointer field below
    // that starts null.
    DRAVOLT_VIEW_INJECT(WidgetGameBase, _gameContext, _managersLogicManager)

private:
    AppSystems::GameContext* _gameContext = nullptr;
    Game::ManagersLogicManager* _managersLogicManager = nullptr;
    std::string _managerId;
};

// Unlike the cards, this widget stores no manager id, so a change of manager or level reaches it
// only through another SetData.
class WidgetCardBonus : public WidgetGameBase {
public:
    void CustomCreate() override;
    void BuildView() {}
    void SetData(const std::string& managerId);
    void SetGrayScale(bool grey);

    // [0] production speed, [1] ship speed, [2] ship capacity.
    std::array<platform::ui::Image*, 3> _managerEffects{};
    std::vector<GrayscaleEffectBase*> _grayscaleEffects;

    DRAVOLT_VIEW_INJECT(WidgetGameBase, _gameContext, _managersLogicManager)

private:
    AppSystems::GameContext* _gameContext = nullptr;
    Game::ManagersLogicManager* _managersLogicManager = nullptr;
};

class WidgetManagerCardFull : public WidgetGameBase {
public:
    void CustomCreate() override;
    // The config is given once, at build time, and kept in _cardConfig for later refreshes;
    // SetData changes the manager without changing which parts are wanted.
    void BuildView(const ManagerCardConfig& config);
    void SetData(const std::string& managerId);
    void RefreshView();
    // The flag is readable through Selected. Exclusivity is the owner's job: the picker clears its
    // cards before it selects one.
    void SetSelected(bool selected);
    void SetGrayScale(bool grey);
    void SetClickListener(std::function<void()> action);
    void SetClickListener(std::function<void(const std::string&)> action);
    void UpdateMiningPointWidget();

    WidgetManagerCard* GetWidgetManagerCard() const { return _widgetManagerCard; }
    const std::string& ManagerId() const { return _managerId; }
    bool Selected() const { return _selected; }
    // Has no flag of its own behind it, unlike Selected and Grey.
    bool MarkerShown() const;
    bool Grey() const { return _grey; }

    WidgetManagerCard* _widgetManagerCard = nullptr;
    WidgetProgressBar* _widgetProgressBar = nullptr;
    WidgetCardBonus* _widgetCardBonus = nullptr;
    WidgetSourceName* _widgetSourceName = nullptr;
    platform::GameObject* _imageSelection = nullptr;
    platform::GameObject* _marker = nullptr;

    DRAVOLT_VIEW_INJECT(WidgetGameBase, _managersLogicManager)

private:
    Game::ManagersLogicManager* _managersLogicManager = nullptr;
    std::string _managerId;
    bool _selected = false;
    bool _grey = false;
    ManagerCardConfig _cardConfig;
};

// A stat's multiplier now and at the next level.
class WidgetBonusItem : public WidgetGameBase {
public:
    using MiningPointStat = Definitions::Enums::MiningPointStat;
    void CustomCreate() override;
    // A row is tied to one manager and one stat when it is built. There is no SetData, so showing
    // another pair takes a new row.
    void BuildView(const std::string& managerId, MiningPointStat stat);
    void RefreshView();

    platform::ui::Image* _imageBonus = nullptr;
    platform::ui::Text* _labelBonus = nullptr;
    platform::ui::Text* _labelBonusBefore = nullptr;
    platform::ui::Text* _labelBonusAfter = nullptr;
    platform::GameObject* _goArrow = nullptr;

    DRAVOLT_VIEW_INJECT(WidgetGameBase, _gameContext, _managersLogicManager)

private:
    AppSystems::GameContext* _gameContext = nullptr;
    Game::ManagersLogicManager* _managersLogicManager = nullptr;
    std::string _managerId;
    // A starting value that holds until BuildView stores the real stat.
    MiningPointStat _pointStat = MiningPointStat::ProductionSpeed;
};

// A stat's multiplier now, following every manager upgrade.
class WidgetManagerBonusStat : public WidgetGameBase {
public:
    using MiningPointStat = Definitions::Enums::MiningPointStat;
    void CustomCreate() override;
    // Takes the manager and stat together; the picker therefore removes and recreates these rows
    // when the point's manager changes.
    void BuildView(const std::string& managerId, MiningPointStat stat);
    void RefreshView();

    platform::ui::Image* _imageStatIcon = nullptr;
    platform::ui::Text* _labelStatName = nullptr;
    platform::ui::Text* _labelBonusValue = nullptr;

    DRAVOLT_VIEW_INJECT(WidgetGameBase, _gameContext, _managersLogicManager)

private:
    AppSystems::GameContext* _gameContext = nullptr;
    Game::ManagersLogicManager* _managersLogicManager = nullptr;
    std::string _managerId;
    MiningPointStat _miningPointStat = MiningPointStat::ProductionSpeed;
};

// Owns a list of WidgetBonusItem rows for one manager. The upgrade dialog calls SetData once, then
// RefreshView whenever the level or the resources may have changed.
class WidgetManagerBonusStatWithUpgrades : public WidgetGameBase {
public:
    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView();
    void SetData(const std::string& managerId, bool showSource);
    void RefreshView();
    void UpdateMiningPointWidget();
    void CleanView();

    // Gives read access to the list, while adding and removing rows stays inside this class.
    const std::vector<WidgetBonusItem*>& Rows() const { return _managerBonuses; }

    platform::ui::Text* _labelManagerAssigned = nullptr;
    WidgetSourceName* _widgetSourceName = nullptr;
    platform::ui::RectTransform* _containerBonuses = nullptr;
    float _uiCrutchScale = 0.85f;

    DRAVOLT_VIEW_INJECT(WidgetGameBase, _managersLogicManager)

private:
    Game::ManagersLogicManager* _managersLogicManager = nullptr;
    std::vector<WidgetBonusItem*> _managerBonuses;
    std::string _managerId;
    bool _showSource = false;
};

void RegisterManagersComponents();

} // namespace Ui
