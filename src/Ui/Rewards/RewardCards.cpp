/*
 * Fills reward cards from definitions and reward data, and picks the card type for a reward.
 * CreateRewardCard visits the reward's kind and calls the matching create function, which hands a
 * template name and the reward to the view builder. The BuildView methods then pass texts, icon,
 * colour and glow through the base class's setters, which skip parts the template lacks.
 * CustomCreate has to bind those parts before BuildView runs, or the setters would find nothing to
 * write to.
 */
#include "Ui/Rewards/RewardCards.h"

#include "AppSystems/LocalProfile/GameContext.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Game/Features/Rewards/RewardInfo.h"
#include "Gui/Graphic.h"
#include "Helpers/ColorHelper.h"
#include "Helpers/Format.h"
#include "Log/Log.h"
#include "Scene/SceneFile.h"
#include "Ui/Components/UiParticleEffect.h"
#include "Ui/Helpers/LabelsHelper.h"
#include "Ui/Helpers/UiHelper.h"
#include "Ui/Rewards/RewardCardsViewBuilder.h"
#include "Ui/Screens/ScreenParts.h"
#include "Ui/Tools/ScientificNotation.h"

namespace Ui {

using Tools::ScientificNotation;

namespace {
// The glow of the cards whose kind has no tier of its own.
constexpr const char* GlowRare = "UI_Lootbox_Card_Rare";

// The reference points into the definitions, so it is good only while they live.
const std::string& TierGlow(const Definitions::DefinitionsHolder& defs, Definitions::Enums::Tier tier) {
    return defs.LootBoxes->LootBoxTierSettings.Get(tier).VfxUiCardGlow;
}
} // namespace

void WidgetLootBoxRewardBase::CustomCreate() {
    WidgetGameBase::CustomCreate();
    _imageBgr = ScreenParts::Find<platform::ui::Image>(transform(), "Bgr");
    _imageIcon = ScreenParts::Find<platform::ui::Image>(transform(), "Icon");
    _labelAmount = ScreenParts::Find<platform::ui::Text>(transform(), "Amount");
    _labelName = ScreenParts::Find<platform::ui::Text>(transform(), "Name");
    _pivotBackgroundVfx = transform().Find("PivotBackgroundVfx");
}

// CreateGlow makes the glow object directly instead of through the view builder, so the card
// destroys it itself. Glow gives null from then on.
void WidgetLootBoxRewardBase::CustomUninit() {
    if (auto glow = _glow.lock(); glow && !glow->IsDestroyed()) platform::GameObject::Destroy(glow.get());
    _glow.reset();
    WidgetGameBase::CustomUninit();
}

// Two checks are needed: the weak reference may have expired, or it may still lock an object that
// is already marked destroyed.
platform::GameObject* WidgetLootBoxRewardBase::Glow() const {
    auto glow = _glow.lock();
    return glow && !glow->IsDestroyed() ? glow.get() : nullptr;
}

// The glow is created inactive, so it is switched on before the effect restarts. Calling this
// again replays the effect; on a card without a glow it does nothing.
void WidgetLootBoxRewardBase::PlayBackgroundEffect() {
    platform::GameObject* glow = Glow();
    if (!glow) return;
    glow->SetActive(true);
    if (auto* effect = glow->GetComponent<UiParticleEffect>()) effect->Restart();
}

// A missing pivot or an empty effect name leaves the card without a glow, which Glow reports as
// null.
void WidgetLootBoxRewardBase::CreateGlow(const std::string& effect) {
    if (!_pivotBackgroundVfx || effect.empty()) return;
    auto glow = platform::GameObject::Create("Glow");
    glow->transform().SetParent(_pivotBackgroundVfx, false);
    glow->AddComponent<platform::ui::RectTransform>();
    glow->AddComponent<UiParticleEffect>()->SetEffect(effect);
    glow->SetActive(false);
    _glow = glow;
}

void WidgetLootBoxRewardBase::SetTexts(const std::string& amount, const std::string& name) {
    if (_labelAmount) _labelAmount->SetText(amount);
    if (_labelName) _labelName->SetText(name);
}

void WidgetLootBoxRewardBase::SetIcon(const std::string& sprite) {
    if (_imageIcon) _imageIcon->SetSpriteName(sprite);
}

// An empty string leaves the background colour of the template.
void WidgetLootBoxRewardBase::SetBackgroundColor(const std::string& hex) {
    if (_imageBgr && !hex.empty()) _imageBgr->SetColor(Helpers::ColorHelper::ToColor(hex));
}

// The count is written in full, so 3 boosters read "+3"; amounts of currency and resources go
// through the short form instead.
void WidgetLootBoxRewardBooster::BuildView(const Game::BoosterRewardInfo& reward) {
    const auto& booster = _gameContext->Defs->GetBooster(reward.BoosterId());
    SetTexts(Helpers::Format("+{0}", reward.Count()), Localization->GetLabel(LabelsHelper::GetBoosterNameKey(reward.BoosterId())));
    SetIcon(booster.Icon);
    SetBackgroundColor(booster.ColorRewardBgr.ColorHex);
    CreateGlow(GlowRare);
}

void WidgetLootBoxRewardCurrency::BuildView(const Game::CurrencyRewardInfo& reward) {
    const auto& currency = _gameContext->Defs->GetCurrency(reward.CurrencyId());
    SetTexts("+" + ScientificNotation::ShowPossession(reward.Amount()),
             Localization->GetLabel(LabelsHelper::GetCurrencyNameKey(reward.CurrencyId())));
    SetIcon(currency.IconReward);
    SetBackgroundColor(currency.ColorReward.ColorHex);
    CreateGlow(GlowRare);
}

// The base binding runs first for the shared parts; the level label and the badge are extras, and
// BuildView works without either.
void WidgetLootBoxRewardManagerCards::CustomCreate() {
    WidgetLootBoxRewardBase::CustomCreate();
    _labelLevel = ScreenParts::Find<platform::ui::Text>(transform(), "Level");
    if (platform::Transform* badge = transform().Find("New")) _goNew = &badge->gameObject();
}

void WidgetLootBoxRewardManagerCards::BuildView(const Game::ManagerCardRewardInfo& reward) {
    const auto& defs = *_gameContext->Defs;
    const auto& manager = defs.GetManager(reward.ManagerId());
    SetTexts(Helpers::Format("+{0}", reward.CardsCount()), Localization->GetLabel(LabelsHelper::GetManagerNameKey(reward.ManagerId())));
    SetIcon(manager.Icon);
    SetBackgroundColor(defs.Managers->TierUISettings.Get(manager.Tier).Primary.ColorHex);
    // Relies on the reward having already been added to the player's cards. With 5 cards in the
    // reward, a total of 5 means none were held before, so the badge shows; a total of 8 means 3
    // were held, and it stays hidden. An unlocked manager does not get the badge, nor does a card
    // built without the managers logic.
    const bool first = _managers && !_managers->CheckIfManagerIsUnlocked(reward.ManagerId()) &&
                       _managers->GetManagerCards(reward.ManagerId()) == reward.CardsCount();
    if (_goNew) {
        _goNew->SetActive(first);
        if (auto* text = ScreenParts::Find<platform::ui::Text>(_goNew->transform(), "Text")) text->SetText(Localization->GetLabel("ManagerCard_New"));
    }
    // Without the managers logic there is no level to ask for, so the label is blanked rather than
    // left with the template's text.
    if (_labelLevel)
        _labelLevel->SetText(_managers ? Localization->GetLabelFormat("LvlFormat", _managers->GetManagerLevel(reward.ManagerId())) : "");
    CreateGlow(TierGlow(defs, manager.Tier));
}

// Reads the badge's own active flag, so the result does not depend on whether the card around it
// is active.
bool WidgetLootBoxRewardManagerCards::NewShown() const { return _goNew && _goNew->activeSelf(); }

// Goes from the box to its view, and from the view to its tier: the icon comes from the view,
// while background and glow come from that tier's settings.
void WidgetLootBoxRewardLootBox::BuildView(const Game::LootBoxRewardInfo& reward) {
    const auto& defs = *_gameContext->Defs;
    const auto& view = defs.LootBoxes->LootBoxViews.Get(defs.GetLootBox(reward.LootBoxId()).LootBoxViewId);
    SetTexts(Helpers::Format("+{0}", reward.Count()), Localization->GetLabel(LabelsHelper::GetLootBoxNameKey(reward.LootBoxId())));
    SetIcon(view.Icon);
    SetBackgroundColor(defs.LootBoxes->LootBoxTierSettings.Get(view.Tier).BackgroundColor.ColorHex);
    CreateGlow(TierGlow(defs, view.Tier));
}

// No background colour is set, so the template's colour stays, and the glow is the fixed one
// because no tier is looked up for a resource.
void WidgetLootBoxRewardProductionResource::BuildView(const Game::ProductionResourceRewardInfo& reward) {
    SetTexts("+" + ScientificNotation::ShowPossession(reward.Amount()),
             Localization->GetLabel(LabelsHelper::GetProductionResourceNameKey(reward.ResourceId())));
    SetIcon(UiHelper::GetIconSpriteNameForResource(*_gameContext->Defs, reward.ResourceId()));
    CreateGlow(GlowRare);
}

// Ties each card class to the component name it is registered under. The time-skip booster card
// has no entry of its own, since it uses the booster class with another template.
void RegisterRewardCardComponents() {
    using platform::SceneComponents;
    SceneComponents::Register<WidgetLootBoxRewardBooster>("WidgetLootBoxRewardBooster");
    SceneComponents::Register<WidgetLootBoxRewardCurrency>("WidgetLootBoxRewardCurrency");
    SceneComponents::Register<WidgetLootBoxRewardManagerCards>("WidgetLootBoxRewardManagerCards");
    SceneComponents::Register<WidgetLootBoxRewardLootBox>("WidgetLootBoxRewardLootBox");
    SceneComponents::Register<WidgetLootBoxRewardProductionResource>("WidgetLootBoxRewardProductionResource");
}

WidgetLootBoxRewardBooster* CreateLootBoxRewardBooster(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                       const Game::BoosterRewardInfo& reward) {
    return builder.CreateWidget<WidgetLootBoxRewardBooster>(parent, pivot, "WidgetLootBoxRewardBooster", reward);
}

// Differs from the plain booster card only in the template, so both are filled by the same
// BuildView.
WidgetLootBoxRewardBooster* CreateLootBoxRewardTimeSkipBooster(ViewBuilder& builder, ViewBuilder::Parent* parent,
                                                               ViewBuilder::Pivot* pivot, const Game::BoosterRewardInfo& reward) {
    return builder.CreateWidget<WidgetLootBoxRewardBooster>(parent, pivot, "WidgetLootBoxRewardTimeSkipBooster", reward);
}

WidgetLootBoxRewardCurrency* CreateLootBoxRewardCurrency(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                         const Game::CurrencyRewardInfo& reward) {
    return builder.CreateWidget<WidgetLootBoxRewardCurrency>(parent, pivot, "WidgetLootBoxRewardCurrency", reward);
}

WidgetLootBoxRewardManagerCards* CreateLootBoxRewardManagerCards(ViewBuilder& builder, ViewBuilder::Parent* parent,
                                                                 ViewBuilder::Pivot* pivot, const Game::ManagerCardRewardInfo& reward) {
    return builder.CreateWidget<WidgetLootBoxRewardManagerCards>(parent, pivot, "WidgetLootBoxRewardManagerCards", reward);
}

WidgetLootBoxRewardLootBox* CreateLootBoxRewardLootBox(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                       const Game::LootBoxRewardInfo& reward) {
    return builder.CreateWidget<WidgetLootBoxRewardLootBox>(parent, pivot, "WidgetLootBoxRewardLootBox", reward);
}

WidgetLootBoxRewardProductionResource* CreateLootBoxRewardProductionResource(ViewBuilder& builder, ViewBuilder::Parent* parent,
                                                                             ViewBuilder::Pivot* pivot,
                                                                             const Game::ProductionResourceRewardInfo& reward) {
    return builder.CreateWidget<WidgetLootBoxRewardProductionResource>(parent, pivot, "WidgetLootBoxRewardProductionResource", reward);
}

WidgetLootBoxRewardBase* CreateRewardCard(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                          const Definitions::DefinitionsHolder& defs, const Game::IRewardInfo& reward) {
    namespace Bonus = Definitions::Boosters::BoosterBonusDef;
    // The lambdas state the base pointer as their return type, since the create functions return
    // different classes and the visit needs one common type.
    return Helpers::Visit(
        reward.Kind(),
        [&](const Game::BoosterRewardInfo& booster) -> WidgetLootBoxRewardBase* {
            const auto& bonus = defs.GetBooster(booster.BoosterId()).Bonus;
            // A booster can be without a bonus, so the pointer is tested before its kind is read;
            // such a booster gets the plain card.
            if (bonus && Helpers::As<Bonus::TimeSkipBoosterBonusDef>(bonus->Kind()))
                return CreateLootBoxRewardTimeSkipBooster(builder, parent, pivot, booster);
            return CreateLootBoxRewardBooster(builder, parent, pivot, booster);
        },
        [&](const Game::CurrencyRewardInfo& currency) -> WidgetLootBoxRewardBase* {
            return CreateLootBoxRewardCurrency(builder, parent, pivot, currency);
        },
        [&](const Game::LootBoxRewardInfo& box) -> WidgetLootBoxRewardBase* { return CreateLootBoxRewardLootBox(builder, parent, pivot, box); },
        [&](const Game::ManagerCardRewardInfo& cards) -> WidgetLootBoxRewardBase* {
            return CreateLootBoxRewardManagerCards(builder, parent, pivot, cards);
        },
        [&](const Game::ProductionResourceRewardInfo& resource) -> WidgetLootBoxRewardBase* {
            return CreateLootBoxRewardProductionResource(builder, parent, pivot, resource);
        },
        [](const Game::NoAdsRewardInfo&) -> WidgetLootBoxRewardBase* {
            platform::Log::ForContext("RewardCards").Warning("Reward showcase is not implemented for {kind}", "NoAds");
            return nullptr;
        });
}

} // namespace Ui
