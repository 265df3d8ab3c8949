#pragma once
// The reward cards: one widget per reward kind, shown by the loot-box opening and the
// rank-up dialog. Each card carries a glow effect under "PivotBackgroundVfx", hidden
// until PlayBackgroundEffect.
//
//   auto* card = Ui::CreateRewardCard(builder, parent, pivot, reward);  // null: no card for the kind
//   if (card) card->PlayBackgroundEffect();
#include <string>

#include "AppSystems/LocalProfile/GameContext.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Ui/Base/WidgetGameBase.h"

namespace Game {
class BoosterRewardInfo;
class CurrencyRewardInfo;
class LootBoxRewardInfo;
class ManagerCardRewardInfo;
class ProductionResourceRewardInfo;
} // namespace Game

namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui

namespace Ui {

class ILootBoxRewardWidget {
public:
    virtual ~ILootBoxRewardWidget() = default;
    virtual void PlayBackgroundEffect() = 0;
};

class WidgetLootBoxRewardBase : public WidgetGameBase, public ILootBoxRewardWidget {
public:
    void CustomCreate() override;
    void CustomUninit() override;
    void PlayBackgroundEffect() override;

    // The parts the texts and looks go to (tests read them).
    platform::ui::Image* Background() const { return _imageBgr; }
    platform::ui::Image* Icon() const { return _imageIcon; }
    platform::ui::Text* AmountLabel() const { return _labelAmount; }
    platform::ui::Text* NameLabel() const { return _labelName; }
    // The glow made for this build (null before BuildView or without its pivot).
    platform::GameObject* Glow() const;

protected:
    // The glow effect of this card; made hidden.
    void CreateGlow(const std::string& effect);
    void SetTexts(const std::string& amount, const std::string& name);
    void SetIcon(const std::string& sprite);
    void SetBackgroundColor(const std::string& hex);

    AppSystems::GameContext* _gameContext = nullptr;
    DRAVOLT_VIEW_INJECT(WidgetGameBase, _gameContext)

private:
    platform::ui::Image* _imageBgr = nullptr;
    platform::ui::Image* _imageIcon = nullptr;
    platform::ui::Text* _labelAmount = nullptr;
    platform::ui::Text* _labelName = nullptr;
    platform::Transform* _pivotBackgroundVfx = nullptr;
    platform::GameObjectRef _glow;
};

// Also the template "WidgetLootBoxRewardTimeSkipBooster".
class WidgetLootBoxRewardBooster : public WidgetLootBoxRewardBase {
public:
    void BuildView(const Game::BoosterRewardInfo& reward);
};

class WidgetLootBoxRewardCurrency : public WidgetLootBoxRewardBase {
public:
    void BuildView(const Game::CurrencyRewardInfo& reward);
};

class WidgetLootBoxRewardManagerCards : public WidgetLootBoxRewardBase {
public:
    void CustomCreate() override;
    void BuildView(const Game::ManagerCardRewardInfo& reward);
    // The new-card badge: these are the manager's first cards.
    bool NewShown() const;

private:
    platform::ui::Text* _labelLevel = nullptr;
    platform::GameObject* _goNew = nullptr;
    Game::ManagersLogicManager* _managers = nullptr;
    DRAVOLT_VIEW_INJECT(WidgetLootBoxRewardBase, _managers)
};

class WidgetLootBoxRewardLootBox : public WidgetLootBoxRewardBase {
public:
    void BuildView(const Game::LootBoxRewardInfo& reward);
};

class WidgetLootBoxRewardProductionResource : public WidgetLootBoxRewardBase {
public:
    void BuildView(const Game::ProductionResourceRewardInfo& reward);
};

void RegisterRewardCardComponents();

} // namespace Ui
