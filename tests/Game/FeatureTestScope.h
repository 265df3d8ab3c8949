/*
 * SmallDefinitions builds the design data, and EconomyScope runs the real currency, stock,
 * statistics, market and mining point managers against fakes of the multiplier interfaces. A test
 * writes a factor into a fake's public field, and the fake returns it from the next call on. The
 * write itself notifies nobody, so a value that a manager has already worked out is not refreshed
 * by it. Constructing the scope registers and initialises the managers, and its destructor
 * uninitialises the mining points, so it has to live inside the lifetime of the fixture it is
 * given.
 */
#pragma once
// Small design data with round numbers, and a game scope holding the economy's
// managers over multiplier sources the test sets, initialised in the session's order.
#include <memory>
#include <set>
#include <string>

#include "Game/Features/Boosters/IBoostersMultipliers.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/DoubleProduction/IDoubleProductionMultiplier.h"
#include "Game/Features/Managers/IManagersMultipliers.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/PermanentOffers/IPermanentOffersMultipliers.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesMarketLogicManager.h"
#include "Game/Features/Statistics/StatisticsLogicManager.h"
#include "Game/Features/Upgrades/IUpgradesMultipliers.h"
#include "Game/GameTestFixture.h"

namespace Game::Testing {

using Definitions::Enums::MiningPointStat;

// Currencies at 0; resources "Gold" (10 Soft), "Iron" (5), "Copper" (5) raw and
// "Plate" (40) a material; "Mine_A": Gold 60 / Iron 40, production 10 flat, ship speed
// 10 flat over distance 10 (one leg a second), capacity 5 flat; "Mine_B" and "Mine_C"
// one resource each, "Mine_C" by upgrade only. Grades at 1, 10 and 25.
inline std::shared_ptr<Definitions::DefinitionsHolder> SmallDefinitions() {
    using namespace Definitions;
    // A new holder is built on each call, so a test may change its definitions without touching
    // those of another test.
    auto defs = std::make_shared<DefinitionsHolder>();
    defs->Currencies = std::make_shared<Currencies::CurrenciesHolderDef>();
    for (const char* id : {"Soft", "Hard", "ManagerUpgrade"}) defs->Currencies->Currencies[id] = {};
    defs->Resources = std::make_shared<Resources::ProductionResourcesHolderDef>();
    // The id is the key, so a second call with the same id would replace the first definition
    // rather than add one.
    auto resource = [&](const char* id, double price, Resources::ProductionResourceType type) {
        Resources::ProductionResourceDef def;
        def.PriceSoft = price;
        def.ResourceType = type;
        defs->Resources->Resources[id] = def;
    };
    resource("Iron", 5, Resources::ProductionResourceType::Raw);
    resource("Gold", 10, Resources::ProductionResourceType::Raw);
    resource("Copper", 5, Resources::ProductionResourceType::Raw);
    resource("Plate", 40, Resources::ProductionResourceType::Material);

    defs->MiningPoints = std::make_shared<MiningPoints::MiningPointsHolderDef>();
    // Points differ only in id, unlock price and resources; the stats and upgrade prices below are
    // shared, so a difference between two points in a test comes from the multipliers or the
    // resource list.
    auto point = [&](const char* id, double unlockPrice, std::vector<MiningPoints::MiningProductionResourceDef> made) {
        MiningPoints::MiningPointDef def;
        def.UnlockPrice = unlockPrice;
        def.Distance = 10;
        def.ProductionResources = std::move(made);
        def.UpgradePriceBase = 100;
        def.UpgradePriceMultiplier = 1.5f;
        def.ProductionSpeed = {10, 0, 0};
        def.ShipSpeed = {10, 0, 0};
        def.ShipCapacity = {5, 0, 0};
        defs->MiningPoints->MiningPoints[id] = def;
    };
    point("Mine_A", 100, {{"Gold", 60}, {"Iron", 40}});
    point("Mine_B", 200, {{"Iron", 100}});
    point("Mine_C", 300, {{"Copper", 100}});
    // "Mine_C" is left out here. A test puts its id into FakeUpgrades::Opened to make the upgrade
    // check answer true for it.
    defs->MiningPoints->UnlockedByDefaultMiningPoints = {"Mine_A", "Mine_B"};
    // The three stats get the same grade levels, pushed in rising order, so a point passes a grade
    // of each stat at the same level.
    for (int level : {1, 10, 25}) {
        defs->MiningPoints->MiningPointProductionGradesLevels.push_back({{level}});
        defs->MiningPoints->MiningPointShipCapacityGradesLevels.push_back({{level}});
        // The speed grade is filled by field name and sets its level only; its other fields keep
        // their defaults.
        Definitions::MiningPoints::MiningPointShipSpeedLevelDef speed;
        speed.GradeLevel = level;
        defs->MiningPoints->MiningPointShipSpeedGradesLevels.push_back(speed);
    }
    return defs;
}

// One factor answers for every stat and one for every resource type, so a test cannot raise a
// single stat through this fake.
struct FakeUpgrades : IUpgradesMultipliers {
    float GetMiningPointStatMultiplier(MiningPointStat) const override { return Stat; }
    float GetResourceSellPriceMultiplier(Definitions::Resources::ProductionResourceType) const override { return Sell; }
    // With the set empty, as it starts, every id is refused.
    bool CheckMiningPointCanBeUnlocked(const std::string& id) const override { return Opened.count(id) != 0; }
    float Stat = 1, Sell = 1;
    std::set<std::string> Opened;
};
struct FakeBoosters : IBoostersMultipliers {
    float GetMiningPointStatMultiplier(const std::string&, MiningPointStat) const override { return Stat; }
    // The two flags are independent of Stat: setting Stat to 2 changes the factor but still
    // reports no active booster until a flag is set too.
    bool IsAnyMiningPointStatsBoosterActive() const override { return AllPoints; }
    bool IsMiningPointStatsBoosterActive(const std::string&) const override { return OnPoint; }
    float GetCraftSpeedMultiplier() const override { return Craft; }
    // Derived from the factor, unlike the flags above: Craft at 2 reports active, Craft at 1
    // reports inactive.
    bool IsCraftSpeedBoosterActive() const override { return Craft != 1; }
    float Stat = 1, Craft = 1;
    bool AllPoints = false, OnPoint = false;
};
struct FakeManagers : IManagersMultipliers {
    double GetMiningPointStatMultiplier(const std::string&, MiningPointStat) const override { return Stat; }
    double Stat = 1;
};
struct FakePermanentOffers : IPermanentOffersMultipliers {
    float GetMiningPointsStatsMultiplier() const override { return Stat; }
    float GetCraftUnitsProductionMultiplier() const override { return Craft; }
    float Stat = 1, Craft = 1;
};
struct FakeDoubleProduction : IDoubleProductionMultiplier {
    // The factor is an int, so only whole multipliers can be set; assigning 1.5 would store 1.
    int GetDoubleProductionMultiplier() const override { return Stat; }
    int Stat = 1;
};

// The economy in one child scope of the fixture's application scope.
class EconomyScope {
public:
    explicit EconomyScope(GameFixture& app) : App(app) {
        // Everything is registered before the first Init below, so a manager can find the others
        // in the scope while it initialises.
        AppSystems::DependencyScope::AddGameChildScope([this](AppSystems::ContainerBuilder& b) {
            b.RegisterInstance(Wallet);
            b.RegisterInstance(Stock);
            b.RegisterInstance(Statistics);
            // The explicit interface argument registers the fake as the interface; without it the
            // fake would be registered under its own type.
            b.RegisterInstance<IUpgradesMultipliers>(Upgrades);
            b.RegisterInstance<IBoostersMultipliers>(Boosters);
            b.RegisterInstance<IManagersMultipliers>(Managers);
            b.RegisterInstance<IPermanentOffersMultipliers>(PermanentOffers);
            b.RegisterInstance<IDoubleProductionMultiplier>(DoubleProduction);
            b.RegisterInstance(Market);
            b.RegisterInstance(MiningPoints);
        });
        Wallet->Init();
        Stock->Init();
        Statistics->Init();
        Market->Init();
        MiningPoints->Init();
    }
    // The body runs before the members are destroyed, so the mining points are uninitialised while
    // the other managers still exist.
    ~EconomyScope() { MiningPoints->Uninit(); }

    // Unlocks without charge and hands the point back.
    MiningPointLogic& Unlock(const std::string& id) {
        MiningPoints->UnlockMiningPointNoCharge(id);
        // The result is dereferenced at once, so the id must be one of the defined points.
        return *MiningPoints->GetMiningPoint(id);
    }

    GameFixture& App;
    std::shared_ptr<CurrencyLogicManager> Wallet = std::make_shared<CurrencyLogicManager>();
    std::shared_ptr<ProductionResourcesLogicManager> Stock = std::make_shared<ProductionResourcesLogicManager>();
    std::shared_ptr<StatisticsLogicManager> Statistics = std::make_shared<StatisticsLogicManager>();
    // Held by its concrete type, so that tests can reach the fields the interface does not show.
    std::shared_ptr<FakeUpgrades> Upgrades = std::make_shared<FakeUpgrades>();
    std::shared_ptr<FakeBoosters> Boosters = std::make_shared<FakeBoosters>();
    std::shared_ptr<FakeManagers> Managers = std::make_shared<FakeManagers>();
    std::shared_ptr<FakePermanentOffers> PermanentOffers = std::make_shared<FakePermanentOffers>();
    std::shared_ptr<FakeDoubleProduction> DoubleProduction = std::make_shared<FakeDoubleProduction>();
    std::shared_ptr<ProductionResourcesMarketLogicManager> Market = std::make_shared<ProductionResourcesMarketLogicManager>();
    std::shared_ptr<MiningPointsLogicManager> MiningPoints = std::make_shared<MiningPointsLogicManager>();
};

} // namespace Game::Testing
