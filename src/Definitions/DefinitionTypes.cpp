#include "Definitions/DefinitionTypes.h"

#include <mutex>

#include "Definitions/DefinitionsHolder.h"
#include "Json/Json.h"

namespace Definitions {

namespace {

std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}

template <class Concrete, class Base>
void Add() {
    platform::json::RegisterType<Concrete, Base>(AssemblyName);
    Names().push_back(platform::QualifiedTypeName<Concrete>());
}

void RegisterAll() {
    // IRewardDef
    Add<Rewards::CurrencyRewardDef, Rewards::IRewardDef>();
    Add<Rewards::ProductionResourcesRewardDef, Rewards::IRewardDef>();
    Add<Rewards::BoosterRewardDef, Rewards::IRewardDef>();
    Add<Rewards::ManagerCardRewardDef, Rewards::IRewardDef>();
    Add<Rewards::LootBoxRewardDef, Rewards::IRewardDef>();
    Add<Rewards::CleaningBotsRewardDef, Rewards::IRewardDef>();
    Add<Rewards::SoftNetWorthPercentageRewardDef, Rewards::IRewardDef>();
    Add<Rewards::NoAdsRewardDef, Rewards::IRewardDef>();
    Add<Rewards::IncreasedOfflineIncomeRewardDef, Rewards::IRewardDef>();
    Add<Rewards::MiningPointsStatsBonusRewardDef, Rewards::IRewardDef>();
    Add<Rewards::CraftUnitsProductionBonusRewardDef, Rewards::IRewardDef>();
    // IGameEventTriggerDef
    Add<GameEvents::RankReachedGameEventTriggerDef, GameEvents::IGameEventTriggerDef>();
    // IUpgradeBonusDef
    Add<Upgrades::Bonuses::MiningPointStatIncreaseUpgradeBonusDef, Upgrades::Bonuses::IUpgradeBonusDef>();
    Add<Upgrades::Bonuses::ResourcesSellPriceIncreaseUpgradeBonusDef, Upgrades::Bonuses::IUpgradeBonusDef>();
    Add<Upgrades::Bonuses::CraftUnitIncreaseSpeedUpgradeBonusDef, Upgrades::Bonuses::IUpgradeBonusDef>();
    Add<Upgrades::Bonuses::CraftUnitResourcesDiscountUpgradeBonusDef, Upgrades::Bonuses::IUpgradeBonusDef>();
    Add<Upgrades::Bonuses::CraftUnitDoubleProductionChanceUpgradeBonusDef, Upgrades::Bonuses::IUpgradeBonusDef>();
    Add<Upgrades::Bonuses::UpgradeCleaningSpeed, Upgrades::Bonuses::IUpgradeBonusDef>();
    Add<Upgrades::Bonuses::UnlockCraftUnitUpgradeBonusDef, Upgrades::Bonuses::IUpgradeBonusDef>();
    Add<Upgrades::Bonuses::UnlockMiningPointsUpgradeBonusDef, Upgrades::Bonuses::IUpgradeBonusDef>();
    Add<Upgrades::Bonuses::UnlockPassiveIncomeUpgradeBonusDef, Upgrades::Bonuses::IUpgradeBonusDef>();
    Add<Upgrades::Bonuses::UnlockCleaningFactoryUpgradeBonusDef, Upgrades::Bonuses::IUpgradeBonusDef>();
    Add<Upgrades::Bonuses::UnlockCleaningBotUpgradeBonusDef, Upgrades::Bonuses::IUpgradeBonusDef>();
    // IBoosterBonusDef
    Add<Boosters::BoosterBonusDef::AllMiningPointsStatsBoosterBonusDef, Boosters::BoosterBonusDef::IBoosterBonusDef>();
    Add<Boosters::BoosterBonusDef::MiningPointStatsBoosterBonusDef, Boosters::BoosterBonusDef::IBoosterBonusDef>();
    Add<Boosters::BoosterBonusDef::CraftSpeedBoosterBonusDef, Boosters::BoosterBonusDef::IBoosterBonusDef>();
    Add<Boosters::BoosterBonusDef::SoftBoosterBonusDef, Boosters::BoosterBonusDef::IBoosterBonusDef>();
    Add<Boosters::BoosterBonusDef::TimeSkipBoosterBonusDef, Boosters::BoosterBonusDef::IBoosterBonusDef>();
    // BaseCleaningRewardGroupDef
    Add<Cleaning::BoosterCleaningRewardGroupDef, Cleaning::BaseCleaningRewardGroupDef>();
    Add<Cleaning::HardCurrencyCleaningRewardGroupDef, Cleaning::BaseCleaningRewardGroupDef>();
    Add<Cleaning::ManagerCurrencyCleaningRewardGroupDef, Cleaning::BaseCleaningRewardGroupDef>();
    Add<Cleaning::LootBoxCleaningRewardGroupDef, Cleaning::BaseCleaningRewardGroupDef>();
    Add<Cleaning::ResourceCleaningRewardGroupDef, Cleaning::BaseCleaningRewardGroupDef>();
    Add<Cleaning::SoftBoosterCleaningRewardGroupDef, Cleaning::BaseCleaningRewardGroupDef>();
    // QuestTriggerBaseDef
    Add<Ranks::QuestTriggers::CurrencyQuestTriggerDef, Ranks::QuestTriggers::QuestTriggerBaseDef>();
    Add<Ranks::QuestTriggers::ProductionResourceQuestTriggerDef, Ranks::QuestTriggers::QuestTriggerBaseDef>();
    Add<Ranks::QuestTriggers::AccumulateNetWorthQuestTriggerDef, Ranks::QuestTriggers::QuestTriggerBaseDef>();
    Add<Ranks::QuestTriggers::UnlockMiningPointQuestTriggerDef, Ranks::QuestTriggers::QuestTriggerBaseDef>();
    Add<Ranks::QuestTriggers::UnlockUpgradeQuestTriggerDef, Ranks::QuestTriggers::QuestTriggerBaseDef>();
    Add<Ranks::QuestTriggers::UseBoosterQuestTriggerDef, Ranks::QuestTriggers::QuestTriggerBaseDef>();
    // LootBoxDropGroupBaseDef
    Add<LootBoxes::DropGroups::BoostersLootBoxDropGroup, LootBoxes::DropGroups::LootBoxDropGroupBaseDef>();
    Add<LootBoxes::DropGroups::CurrencyLootBoxDropGroup, LootBoxes::DropGroups::LootBoxDropGroupBaseDef>();
    Add<LootBoxes::DropGroups::ManagerCardsLootBoxDropGroup, LootBoxes::DropGroups::LootBoxDropGroupBaseDef>();
    // VipOfferBaseDef
    Add<VipOffers::Offers::VipOfferBoosterDef, VipOffers::Offers::VipOfferBaseDef>();
    Add<VipOffers::Offers::VipOfferSoftDef, VipOffers::Offers::VipOfferBaseDef>();
    // ShopBlockBaseDef
    Add<Shop::ShopBlocks::BoostersShopBlockDef, Shop::ShopBlocks::ShopBlockBaseDef>();
    Add<Shop::ShopBlocks::TimeSkipBoostersShopBlockDef, Shop::ShopBlocks::ShopBlockBaseDef>();
    Add<Shop::ShopBlocks::GridShopBlockDef, Shop::ShopBlocks::ShopBlockBaseDef>();
    Add<Shop::ShopBlocks::CompositeOffersShopBlockDef, Shop::ShopBlocks::ShopBlockBaseDef>();
    Add<Shop::ShopBlocks::IndividualOffersShopBlockDef, Shop::ShopBlocks::ShopBlockBaseDef>();
    Add<Shop::ShopBlocks::DynamicItemsShopBlockDef, Shop::ShopBlocks::ShopBlockBaseDef>();
    // TutorialStepBaseDef
    Add<HardTutorials::Steps::ShowTutorialSpeechStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::HideTutorialSpeechStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::ClickButtonTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::HighlightElementTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::ShowFadeHighlightSelectedTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::HideFadeHighlightSelectedTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::WaitForEmptyClickTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::WaitForSecondsTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::WorldSpaceInteractiveClickTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::ClickOnLastOpenedMiningPointTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::CameraZoomToTransformTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::CameraZoomToWorldPositionTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::CameraZoomAndFollowTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::ShowMiningPointDialogTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::CloseTopDialogTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::CloseAllDialogsTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::CloseAllMainMenuDialogsTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::UnlockUiTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::SetCurrencyTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::SetProductionResourceTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::AddProductionResourceTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::GenerateTutorialCleaningPointTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::SetVipOfferPriceFreeTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::WaitForMiningPointStatsBoosterActivatedTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::SavePointTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::LoadPointTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    Add<HardTutorials::Steps::SendTutorialFinishAnalyticsTutorialStepDef, HardTutorials::Steps::TutorialStepBaseDef>();
    // ITutorialConditionDef
    Add<HardTutorials::Conditions::TutorialConditionAggregatorDef, HardTutorials::Conditions::ITutorialConditionDef>();
    Add<HardTutorials::Conditions::RankEqualsOrHigherTutorialConditionDef, HardTutorials::Conditions::ITutorialConditionDef>();
    Add<HardTutorials::Conditions::IsRankUpgradeAvailableConditionDef, HardTutorials::Conditions::ITutorialConditionDef>();
    Add<HardTutorials::Conditions::IsEnoughMoneyToBuildMiningPointTutorialConditionDef, HardTutorials::Conditions::ITutorialConditionDef>();
    Add<HardTutorials::Conditions::IsUpgradeUnlockedTutorialConditionDef, HardTutorials::Conditions::ITutorialConditionDef>();
    Add<HardTutorials::Conditions::HasBoosterTutorialConditionDef, HardTutorials::Conditions::ITutorialConditionDef>();
    Add<HardTutorials::Conditions::AnyManagerCanBeUnlockedConditionDef, HardTutorials::Conditions::ITutorialConditionDef>();
    Add<HardTutorials::Conditions::DoubleProductionIsUnlockedTutorialConditionDef, HardTutorials::Conditions::ITutorialConditionDef>();
    Add<HardTutorials::Conditions::VipOfferIsActiveTutorialConditionDef, HardTutorials::Conditions::ITutorialConditionDef>();
    Add<HardTutorials::Conditions::TutorialLineIsNotCompletedTutorialConditionDef, HardTutorials::Conditions::ITutorialConditionDef>();
    Add<HardTutorials::Conditions::TimePassedSinceTutorialFinishedTutorialConditionDef, HardTutorials::Conditions::ITutorialConditionDef>();
    Add<HardTutorials::Conditions::TutorialScopeHasBindObjectTutorialConditionDef, HardTutorials::Conditions::ITutorialConditionDef>();
}

} // namespace

void RegisterDefinitionTypes() {
    static std::once_flag once;
    std::call_once(once, RegisterAll);
}

const std::vector<std::string>& RegisteredDefinitionTypeNames() {
    RegisterDefinitionTypes();
    return Names();
}

} // namespace Definitions
