#pragma once
// Production while the game is closed, and the time-skip booster's span: the time is
// cut into segments wherever a running booster or double production ends, each
// fast-forwarded at constant rates, and the yield goes into the stock. The stock never
// goes below zero and large fractions round up after each segment (not shown in the
// delta). A clock set back before the last stamp pays nothing, and the stamp never
// moves backwards, so time the clock gave back is never paid again.
//
// The last-active time goes with every save once the time away before it was paid
// (the lobby's check, a resume): a save during the loading or while paused never
// swallows an absence that is still to be paid. Leaving (a pause, the quit) stamps too.
//
//   OfflineIncomeLogicManager::ResourcesDelta delta;
//   offline.ApplyCurrentOfflineIncome(delta);   // the dialog lists entries of at least 1
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/SaveTriggerManager.h"
#include "Game/Features/Boosters/BoostersLogicManager.h"
#include "Game/Features/Craft/CraftLogicManager.h"
#include "Game/Features/DoubleProduction/DoubleProductionLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/OfflineIncome/Data/OfflineIncomeData.h"
#include "Game/Features/PassiveIncome/PassiveIncomeLogicManager.h"
#include "Game/Features/PermanentOffers/PermanentOffersLogicManager.h"
#include "Game/Features/ProductionFastForward/ProductionFastForward.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/GameLevel/ILevelLogicManager.h"

namespace Game {

class OfflineIncomeLogicManager : public ILevelLogicManager {
public:
    // Resource id -> added minus spent, an entry for every resource of the definitions.
    using ResourcesDelta = std::map<std::string, double>;

    void Init() override;
    void PostInit() override {}
    void Uninit() override;

    OfflineIncomeData& Data() const;
    // The cap in milliseconds (the increased one once its permanent offer is owned),
    // computed in 64 bits; a negative cap is 0.
    std::int64_t GetMaxOfflineIncomeTimeMs() const;
    // The time away, capped; 0 when the clock was set back.
    std::int64_t GetOfflineIncomeTimeMs() const;
    // Stamped, and away strictly longer than the minimum for the dialog.
    bool CheckIfOfflineIncomeIsReady() const;
    // Stamps now (never backwards) and saves; the time from here to the next payment
    // is time away.
    void SaveLastActiveTime();
    // The capped time away is simulated from the last stamp, then stamped and saved;
    // from here on every save stamps.
    void ApplyCurrentOfflineIncome(ResourcesDelta& delta);
    // The span from now; double time and the passive-income reload are consumed and the
    // passive-income building earns for the span too. Neither stamps nor saves.
    void SimulateTimeSkip(float seconds, ResourcesDelta& delta);
    // The segment driver.
    void SimulateOfflineIncome(std::int64_t startTimestampMs, float seconds, ResourcesDelta& delta);
    void SimulateTimeResources(double seconds, const ProductionFastForward::AddResourceAction& add,
                               const ProductionFastForward::SpendResourceAction& spend,
                               const ProductionFastForward::GetResourceCount& count);

    // Passes of the fast-forward over the last simulation, all segments together.
    int LastPassCount() const { return _lastPassCount; }

private:
    // A timed effect that ends within the span, seconds from its start.
    struct OfflineIncomeAction {
        float TimeToAction;
        // Empty: double production runs out.
        std::string BoosterId;
    };

    void SimulateOfflineTimeResourcesAndClamp(double seconds);
    std::int64_t Now() const;
    void Stamp();
    void StampWithSave();

    // The time away before the last stamp has been paid: saves may stamp.
    bool _awayPaid = false;
    std::unique_ptr<ProductionFastForward> _fastForward;
    int _lastPassCount = 0;
    // Buffers of one simulation, kept for the next: by resource index (the fast-forward's
    // order) what a segment moved and the delta's entry; the indices in id order.
    std::vector<double> _segment;
    std::vector<double*> _deltaEntries;
    std::vector<int> _byId;
    std::vector<OfflineIncomeAction> _actions;

    AppSystems::GameContext* _gameContext = nullptr;
    ProductionResourcesLogicManager* _productionResources = nullptr;
    MiningPointsLogicManager* _miningPoints = nullptr;
    CraftLogicManager* _craft = nullptr;
    BoostersLogicManager* _boosters = nullptr;
    PassiveIncomeLogicManager* _passiveIncome = nullptr;
    DoubleProductionLogicManager* _doubleProduction = nullptr;
    PermanentOffersLogicManager* _permanentOffers = nullptr;
    AppSystems::SaveTriggerManager* _saveTriggerManager = nullptr;
    DRAVOLT_INJECT(_gameContext, _productionResources, _miningPoints, _craft, _boosters, _passiveIncome,
                   _doubleProduction, _permanentOffers, _saveTriggerManager)
};

} // namespace Game
