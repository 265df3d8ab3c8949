/*
 * Supplies a small set of ranks, upgrades and recipes, and an object that runs the real
 * progression managers over it. A test gives ProgressionDefinitions() to its fixture and then
 * builds ProgressionScope on that fixture. The constructor registers the managers in the game's
 * child scope before it inits them, and the destructor uninits the level managers. Quest fills in
 * quests for the ranks, and SequenceRandom stands in where a test needs chance to follow a known
 * order.
 */
#pragma once
// The progression over the small design data: ranks with quests, an upgrade tree and
// one craft unit, with the economy's real managers and the real permanent offers;
// boosters, managers and double production are the test's fakes, and the rewards
// manager is bound without its Init (these ranks grant nothing). Composed in the
// level's order: every Init, then every PostInit (the quests are set up there).
#include <memory>
#include <string>
#include <vector>

#include "Definitions/Craft/CraftDef.h"
#include "Definitions/Ranks/RanksHolderDef.h"
#include "Definitions/Upgrades/UpgradesHolderDef.h"
#include "Game/FeatureTestScope.h"
#include "Game/Features/Craft/CraftLogicManager.h"
#include "Game/Features/PermanentOffers/PermanentOffersLogicManager.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Random/Random.h"

namespace Game::Testing {

namespace QT = Definitions::Ranks::QuestTriggers;
namespace UB = Definitions::Upgrades::Bonuses;

// Writes the target into the trigger itself, which must not be null. A trigger shared by two
// quests would therefore carry the target set last in both.
inline Definitions::Ranks::QuestDef Quest(std::shared_ptr<QT::QuestTriggerBaseDef> trigger, double target) {
    trigger->TargetValue = target;
    return Definitions::Ranks::QuestDef{std::move(trigger)};
}

// The small economy plus: "Bar" (a material); ranks 1 to 3, rank 1 without quests
// unless a test gives it some; upgrades (rank, prerequisite, resource price, every
// craft bonus kind); the craft unit "CraftUnitMaterials" with slots for 0, 100 and
// 200 "Soft", speed levels x1 (index 0, unused), x1, x2 (50 "Hard"), x4 (100 "Hard"),
// and the recipes "Plate" (Gold 3 + Iron 1, 10 s, free) then "Bar" (Iron 2, 4 s, 50).
inline std::shared_ptr<Definitions::DefinitionsHolder> ProgressionDefinitions() {
    using namespace Definitions;
    auto defs = SmallDefinitions();
    Resources::ProductionResourceDef bar;
    bar.PriceSoft = 20;
    // The type matters to SellMaterials15 below, which raises the sell price by resource type and
    // not by id.
    bar.ResourceType = Resources::ProductionResourceType::Material;
    defs->Resources->Resources["Bar"] = bar;

    defs->Ranks = std::make_shared<Ranks::RanksHolderDef>();
    // Four entries let a rank number serve as the index: ranks 1 to 3 sit at 1 to 3, and entry 0
    // is a filler.
    defs->Ranks->Ranks.resize(4);

    defs->Upgrades = std::make_shared<Upgrades::UpgradesHolderDef>();
    // Stores one upgrade under its id; using an id twice would replace the earlier entry.
    auto upgrade = [&](const char* id, int rank, std::vector<std::string> required,
                       std::vector<Common::ResourcePriceDef> price, std::shared_ptr<UB::IUpgradeBonusDef> bonus) {
        Upgrades::UpgradeDef def;
        def.RequiredRank = rank;
        def.RequiredUpgrades = std::move(required);
        def.UnlockPriceRecourses = std::move(price);
        def.UpgradeBonus = std::move(bonus);
        defs->Upgrades->Upgrades[id] = def;
    };
    // Sets the craft unit, then writes percent into the one field that the bonus type has. The
    // choice must be made at compile time, because the other branches name fields that this type
    // lacks. A type outside the three would compile too, but its percent would be dropped, so a
    // new kind needs its own branch.
    auto craftBonus = [](auto bonus, int percent) {
        bonus->CraftUnitId = "CraftUnitMaterials";
        using B = std::decay_t<decltype(*bonus)>;
        if constexpr (std::is_same_v<B, UB::CraftUnitIncreaseSpeedUpgradeBonusDef>) bonus->IncreasePercentage = percent;
        else if constexpr (std::is_same_v<B, UB::CraftUnitResourcesDiscountUpgradeBonusDef>) bonus->DiscountPercentage = percent;
        else if constexpr (std::is_same_v<B, UB::CraftUnitDoubleProductionChanceUpgradeBonusDef>) bonus->ChancePercentage = percent;
        return bonus;
    };
    auto unlockUnit = std::make_shared<UB::UnlockCraftUnitUpgradeBonusDef>();
    unlockUnit->CraftUnitId = "CraftUnitMaterials";
    upgrade("Refinery", 1, {}, {{"Gold", 10}, {"Iron", 5}}, unlockUnit);
    // The speed, discount and double production upgrades have no price and no prerequisite and ask
    // for rank 1 only, so a test can take one of a kind or several without preparing the economy.
    upgrade("Speed10", 1, {}, {}, craftBonus(std::make_shared<UB::CraftUnitIncreaseSpeedUpgradeBonusDef>(), 10));
    upgrade("Speed15", 1, {}, {}, craftBonus(std::make_shared<UB::CraftUnitIncreaseSpeedUpgradeBonusDef>(), 15));
    upgrade("Discount10", 1, {}, {}, craftBonus(std::make_shared<UB::CraftUnitResourcesDiscountUpgradeBonusDef>(), 10));
    upgrade("Discount20", 1, {}, {}, craftBonus(std::make_shared<UB::CraftUnitResourcesDiscountUpgradeBonusDef>(), 20));
    upgrade("Discount50", 1, {}, {}, craftBonus(std::make_shared<UB::CraftUnitResourcesDiscountUpgradeBonusDef>(), 50));
    upgrade("Double25", 1, {}, {}, craftBonus(std::make_shared<UB::CraftUnitDoubleProductionChanceUpgradeBonusDef>(), 25));
    // 25 and 80 come to 105, so the pair can carry a summed chance past 100.
    upgrade("Double80", 1, {}, {}, craftBonus(std::make_shared<UB::CraftUnitDoubleProductionChanceUpgradeBonusDef>(), 80));
    auto stat = std::make_shared<UB::MiningPointStatIncreaseUpgradeBonusDef>();
    stat->Stat = MiningPointStat::ShipSpeed;
    stat->IncreasePercentage = 20;
    // The only upgrade here with a prerequisite: it asks for rank 2, for Refinery and for 1 Gold.
    upgrade("ShipSpeed20", 2, {"Refinery"}, {{"Gold", 1}}, stat);
    auto sell = std::make_shared<UB::ResourcesSellPriceIncreaseUpgradeBonusDef>();
    sell->ResourceType = Resources::ProductionResourceType::Material;
    sell->IncreasePercentage = 15;
    upgrade("SellMaterials15", 3, {}, {}, sell);
    auto open = std::make_shared<UB::UnlockMiningPointsUpgradeBonusDef>();
    open->MiningPointsToUnlock = {"Mine_C"};
    upgrade("OpenMineC", 2, {}, {}, open);
    // Takes a factor and not a percentage: 1.2 here is what the percentage bonuses would write as
    // 20.
    auto cleaning = [](float factor) {
        auto bonus = std::make_shared<UB::UpgradeCleaningSpeed>();
        bonus->SpeedMultiplier = factor;
        return bonus;
    };
    upgrade("Cleaning12", 1, {}, {}, cleaning(1.2f));
    upgrade("Cleaning15", 1, {}, {}, cleaning(1.5f));
    upgrade("PassiveIncome", 1, {}, {}, std::make_shared<UB::UnlockPassiveIncomeUpgradeBonusDef>());
    upgrade("CleaningFactory", 1, {}, {}, std::make_shared<UB::UnlockCleaningFactoryUpgradeBonusDef>());

    defs->Craft = std::make_shared<Craft::CraftDef>();
    Craft::CraftUnitDef unit;
    unit.SlotsUnlockPrices = {0, 100, 200};
    // Each entry is the price, then the speed. The first two are alike because entry 0 only fills
    // the place below level 1.
    unit.SpeedUpgradeLevels = {{0, 1}, {0, 1}, {50, 2}, {100, 4}};
    // The unit names its recipes by id, so these strings must match the ids pushed below.
    unit.Recipes = {"Plate", "Bar"};
    defs->Craft->CraftUnits["CraftUnitMaterials"] = unit;
    defs->Craft->Recipes.push_back({"Plate", 0, 10, {{"Gold", 3}, {"Iron", 1}}});
    defs->Craft->Recipes.push_back({"Bar", 50, 4, {{"Iron", 2}}});
    return defs;
}

// Owns the managers of one test for as long as it lives. It keeps a reference to the fixture, so
// the fixture has to be declared before it and outlive it.
class ProgressionScope {
public:
    explicit ProgressionScope(GameFixture& app) : App(app) {
        AppSystems::DependencyScope::AddGameChildScope([this](AppSystems::ContainerBuilder& b) {
            b.RegisterInstance(Wallet);
            b.RegisterInstance(Stock);
            b.RegisterInstance(Statistics);
            b.RegisterInstance(PermanentOffers);
            // The same object is registered twice, by its own type and by the interface through
            // which its multipliers are read, so both lookups reach one state. Upgrades is treated
            // likewise below.
            b.RegisterInstance<IPermanentOffersMultipliers>(PermanentOffers);
            // The fakes are registered under their interfaces only; a test sets them up through
            // the members of this class.
            b.RegisterInstance<IBoostersMultipliers>(Boosters);
            b.RegisterInstance<IManagersMultipliers>(Managers);
            b.RegisterInstance<IDoubleProductionMultiplier>(DoubleProduction);
            b.RegisterInstance(Rewards);
            b.RegisterInstance(Ranks);
            b.RegisterInstance(Upgrades);
            b.RegisterInstance<IUpgradesMultipliers>(Upgrades);
            b.RegisterInstance(Market);
            b.RegisterInstance(MiningPoints);
            b.RegisterInstance(Craft);
        });
        // The economy comes up before the level managers that work on it. These four are not in
        // Level(), so the loops below and the destructor pass them by.
        Wallet->Init();
        Stock->Init();
        Statistics->Init();
        PermanentOffers->Init();
        for (ILevelLogicManager* m : Level()) m->Init();
        // Kept as a loop of its own: joined with the one above, the ranks would run PostInit
        // before the upgrades, the market, the mining points and the craft had been inited.
        for (ILevelLogicManager* m : Level()) m->PostInit();
    }
    ~ProgressionScope() {
        // Runs while all the members are still alive, in the same order as Init, ranks first.
        for (ILevelLogicManager* m : Level()) m->Uninit();
    }
    std::vector<ILevelLogicManager*> Level() const {
        // The pointers are borrowed from the members. A new level manager needs an entry here as
        // well as its registration above, and its place decides when it is inited.
        return {Ranks.get(), Upgrades.get(), Market.get(), MiningPoints.get(), Craft.get()};
    }
    // Dereferences the lookup unchecked, so the unit's id must be in the definitions in use.
    CraftUnitLogic& Unit() const { return *Craft->GetCraftUnit("CraftUnitMaterials"); }

    GameFixture& App;
    std::shared_ptr<CurrencyLogicManager> Wallet = std::make_shared<CurrencyLogicManager>();
    std::shared_ptr<ProductionResourcesLogicManager> Stock = std::make_shared<ProductionResourcesLogicManager>();
    std::shared_ptr<StatisticsLogicManager> Statistics = std::make_shared<StatisticsLogicManager>();
    std::shared_ptr<PermanentOffersLogicManager> PermanentOffers = std::make_shared<PermanentOffersLogicManager>();
    std::shared_ptr<FakeBoosters> Boosters = std::make_shared<FakeBoosters>();
    std::shared_ptr<FakeManagers> Managers = std::make_shared<FakeManagers>();
    std::shared_ptr<FakeDoubleProduction> DoubleProduction = std::make_shared<FakeDoubleProduction>();
    std::shared_ptr<RewardsLogicManager> Rewards = std::make_shared<RewardsLogicManager>();
    std::shared_ptr<RanksLogicManager> Ranks = std::make_shared<RanksLogicManager>();
    std::shared_ptr<UpgradesLogicManager> Upgrades = std::make_shared<UpgradesLogicManager>();
    std::shared_ptr<ProductionResourcesMarketLogicManager> Market = std::make_shared<ProductionResourcesMarketLogicManager>();
    std::shared_ptr<MiningPointsLogicManager> MiningPoints = std::make_shared<MiningPointsLogicManager>();
    std::shared_ptr<CraftLogicManager> Craft = std::make_shared<CraftLogicManager>();
};

// Answers 0, 1, 2, ... 99, 0, ... for draws of 0 to 99, and counts the draws.
struct SequenceRandom : platform::IRandom {
    using IRandom::Range;
    // Next grows by one per draw, whatever the range, and is wrapped into the range asked for:
    // with Next at 5, Range(10, 13) gives 10 + 5 % 3 = 12. A test can set Next to choose the
    // coming answer; at 30, Range(0, 100) gives 30. The range must not be empty, as its width is
    // the divisor. The using line above keeps the base's other Range overloads visible, which this
    // override would otherwise hide.
    int64_t Range(int64_t minInclusive, int64_t maxExclusive) override {
        ++Draws;
        return minInclusive + (Next++ % (maxExclusive - minInclusive));
    }
    int64_t Next = 0;
    int Draws = 0;
};

} // namespace Game::Testing
