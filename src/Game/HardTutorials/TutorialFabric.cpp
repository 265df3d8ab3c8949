/*
 * Maps tutorial step and condition records to the objects that run or test them. For a step, the
 * lookup hashes the record's dynamic type, and the matching row builds a processor that offers an
 * analytics name, Process and Skip. For a condition, rows are tried in turn until one accepts the
 * record and builds a checker, whose CheckCondition gives the answer; a group record sends its
 * children back through the same lookup. Processors and checkers that need their record keep a
 * reference to it, so the definitions must outlive them. A non-null record that fits no row ends
 * in an exception.
 */
#include "Game/HardTutorials/TutorialFabric.h"

#include <cstdint>
#include <functional>
#include <sstream>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "AppSystems/Aggregators/HardTutorialAggregator.h"
#include "AppSystems/Analytics/AnalyticsEventManager.h"
#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/Ui/UiManager.h"
#include "Base/Exceptions.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Boosters/BoostersLogicManager.h"
#include "Game/Features/Cleaning/CleaningLogicManager.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/DoubleProduction/DoubleProductionLogicManager.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Game/Features/VipOffers/VipOffersLogicManager.h"
#include "Game/HardTutorials/HardTutorialController.h"
#include "Game/HardTutorials/HardTutorialLogic.h"
#include "Game/HardTutorials/TutorialViewStepProcessors.h"
#include "Log/Log.h"

namespace Game {

namespace {

using namespace Definitions::HardTutorials::Steps;
using namespace Definitions::HardTutorials::Conditions;
using AppSystems::DependencyScope;
using Core::Client::Routine;

// Shared by both lookups, which append the parameter name so the exception tells a step record
// from a condition record, as in "... (Parameter 'condDef')".
const char* const RegenerateMessage = "Have you forgot to regenerate TutorialFabric?";

// The logger is built on the first call, so it does not depend on the order in which static
// objects are initialised.
platform::Logger& Logger() {
    static platform::Logger logger = platform::Log::ForContext("TutorialFabric");
    return logger;
}

// A routine with nothing to wait for. A Process that returns Done() is not itself a coroutine: its
// work runs during the call to Process, before the caller gets the routine to yield on, and an
// exception leaves through that call.
Routine Done() { co_return; }

// Stream formatting keeps analytics names short: 2.5 gives "2.5" and 3 gives "3", where
// std::to_string would give "2.500000". The default precision is six significant digits, so
// 1500000 becomes "1.5e+06" and amounts that differ beyond the sixth digit share a name.
std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Scans the enum's value and name pairs and returns the first match. A value without a name falls
// back to its number, so the analytics name still tells such tags apart.
std::string TagName(Definitions::Enums::LockedUiTags tag) {
    for (const auto& [value, name] : DravoltEnumNames(tag))
        if (value == tag) return name;
    return std::to_string(static_cast<int>(tag));
}

// ---- steps that need no view ----

class LoadPointTutorialStepProcessor : public ITutorialStepProcessor {
public:
    // Holds a reference to the record, not a copy, so the record must stay alive as long as the
    // processor. The same goes for the other processors here that store their def.
    explicit LoadPointTutorialStepProcessor(const LoadPointTutorialStepDef& def) : _stepDef(def) {}
    std::string AnalyticsName() const override { return "LoadPoint_" + _stepDef.PointId; }
    // The step changes nothing whether run or skipped; its point id is read here just to build the
    // analytics name.
    Routine Process() override { return Done(); }
    Routine Skip() override { return Done(); }

private:
    const LoadPointTutorialStepDef& _stepDef;
};

// Skipping does the same work as running, so a skipped line still records its save points and its
// progress is not lost. The logic object is resolved in the constructor, so it must be resolvable
// as soon as the step is made, even for a skip.
class SavePointTutorialStepProcessor : public ITutorialStepProcessor {
public:
    SavePointTutorialStepProcessor(const TutorialContext& ctx, const SavePointTutorialStepDef& def)
        : _ctx(ctx), _stepDef(def), _logic(DependencyScope::Resolve<HardTutorialLogic>()) {}
    std::string AnalyticsName() const override { return "SavePoint_" + _stepDef.PointId; }
    Routine Process() override {
        Save();
        return Done();
    }
    Routine Skip() override { return Process(); }

private:
    // The point normally goes to the line being run. With UseAnotherLineId set it goes to the line
    // named in the record, so a step of line A can record progress for line B while A's own entry
    // is left alone by this call.
    void Save() { _logic->SavePoint(_stepDef.UseAnotherLineId ? _stepDef.TutorialLineId : _ctx.Line, _stepDef.PointId); }
    // A copy, because the factory receives the context by reference and the processor may outlive
    // that call.
    TutorialContext _ctx;
    const SavePointTutorialStepDef& _stepDef;
    std::shared_ptr<HardTutorialLogic> _logic;
};

// The unlock is a lasting effect that later play relies on, so Skip performs it too; otherwise a
// skipped line would leave the tagged UI without its unlock step.
class UnlockUiTutorialStepProcessor : public ITutorialStepProcessor {
public:
    explicit UnlockUiTutorialStepProcessor(const UnlockUiTutorialStepDef& def)
        : _stepDef(def), _unlockUi(DependencyScope::Resolve<AppSystems::UnlockUiManager>()) {}
    std::string AnalyticsName() const override { return "UnlockUi_" + TagName(_stepDef.UiToUnlock); }
    Routine Process() override {
        _unlockUi->HandleUnlockUiTutorialStep(_stepDef.UiToUnlock);
        return Done();
    }
    Routine Skip() override { return Process(); }

private:
    const UnlockUiTutorialStepDef& _stepDef;
    std::shared_ptr<AppSystems::UnlockUiManager> _unlockUi;
};

// Needs nothing from its record, so it has no def constructor and Row falls through to default
// construction. Skip sends the event as well, so a skipped line that contains this step still
// reports its finish.
class SendTutorialFinishAnalyticsTutorialStepProcessor : public ITutorialStepProcessor {
public:
    SendTutorialFinishAnalyticsTutorialStepProcessor()
        : _analytics(DependencyScope::Resolve<AppSystems::AnalyticsEventManager>()) {}
    std::string AnalyticsName() const override { return "SendAnalyticsFinish"; }
    Routine Process() override {
        _analytics->TrackTutorialFinish();
        return Done();
    }
    Routine Skip() override { return Process(); }

private:
    std::shared_ptr<AppSystems::AnalyticsEventManager> _analytics;
};

class WaitForSecondsTutorialStepProcessor : public ITutorialStepProcessor {
public:
    explicit WaitForSecondsTutorialStepProcessor(const WaitForSecondsTutorialStepDef& def) : _def(def) {}
    std::string AnalyticsName() const override { return "WaitForSeconds_" + Number(_def.Seconds); }
    // Unlike the steps that return Done(), this is a real coroutine that reads _def through this.
    // The processor therefore has to live until the routine ends; TutorialLineProcessor keeps it
    // in a local across the yield.
    Routine Process() override { co_yield Core::Client::CoroutineSystemWaitForSeconds(_def.Seconds); }
    // A skip does not wait, so delays in a line add nothing to the time it takes to skip it.
    Routine Skip() override { return Done(); }

private:
    const WaitForSecondsTutorialStepDef& _def;
};

// Level services are taken inside Process: the launch-option skip makes every
// processor while the game is still loading.
class AddProductionResourceTutorialStepProcessor : public ITutorialStepProcessor {
public:
    explicit AddProductionResourceTutorialStepProcessor(const AddProductionResourceTutorialStepDef& def) : _stepDef(def) {}
    std::string AnalyticsName() const override {
        return "AddProductionResource_" + _stepDef.ResourceId + "_" + Number(_stepDef.Amount);
    }
    // The amount is added to what the player already holds, through the call variant named for not
    // notifying quests; SetProductionResource clears the resource first instead.
    Routine Process() override {
        DependencyScope::Resolve<ProductionResourcesLogicManager>()->AddNoQuestsNotify(_stepDef.ResourceId, _stepDef.Amount);
        return Done();
    }
    // Nothing is granted on a skip, in contrast to save points and UI unlocks, which do their full
    // work there.
    Routine Skip() override { return Done(); }

private:
    const AddProductionResourceTutorialStepDef& _stepDef;
};

class SetProductionResourceTutorialStepProcessor : public ITutorialStepProcessor {
public:
    explicit SetProductionResourceTutorialStepProcessor(const SetProductionResourceTutorialStepDef& def) : _stepDef(def) {}
    std::string AnalyticsName() const override {
        return "SetProductionResource_" + _stepDef.ResourceId + "_" + Number(_stepDef.Amount);
    }
    Routine Process() override {
        auto resources = DependencyScope::Resolve<ProductionResourcesLogicManager>();
        // Clear has to come before the add, so that the amount is not put on top of an old
        // balance: with 40 held and Amount 100 the aim is 100, not 140.
        resources->Clear(_stepDef.ResourceId);
        resources->AddNoQuestsNotify(_stepDef.ResourceId, _stepDef.Amount);
        return Done();
    }
    Routine Skip() override { return Done(); }

private:
    const SetProductionResourceTutorialStepDef& _stepDef;
};

class SetCurrencyTutorialStepProcessor : public ITutorialStepProcessor {
public:
    explicit SetCurrencyTutorialStepProcessor(const SetCurrencyTutorialStepDef& def) : _stepDef(def) {}
    std::string AnalyticsName() const override { return "SetCurrency_" + _stepDef.CurrencyId + "_" + Number(_stepDef.Amount); }
    Routine Process() override {
        auto currencies = DependencyScope::Resolve<CurrencyLogicManager>();
        // Same order as for production resources: clear, then add, so the record's amount replaces
        // the balance. The "tutorial" argument goes along with the currency change as its third
        // parameter. Skip leaves the balance untouched.
        currencies->Clear(_stepDef.CurrencyId);
        currencies->AddNoQuestsNotify(_stepDef.CurrencyId, _stepDef.Amount, "tutorial");
        return Done();
    }
    Routine Skip() override { return Done(); }

private:
    const SetCurrencyTutorialStepDef& _stepDef;
};

class GenerateTutorialCleaningPointTutorialStepProcessor : public ITutorialStepProcessor {
public:
    explicit GenerateTutorialCleaningPointTutorialStepProcessor(const GenerateTutorialCleaningPointTutorialStepDef& def)
        : _stepDef(def) {}
    std::string AnalyticsName() const override { return "GenerateTutorialCleaningPoint"; }
    Routine Process() override {
        // Reward is dereferenced on the next line, so a record without one is stopped here. The
        // throw comes before the cleaning manager is resolved, so no point is created.
        if (!_stepDef.Reward) throw platform::ArgumentNullException("Reward");
        DependencyScope::Resolve<CleaningLogicManager>()->CreateTutorialCleaningPoint(*_stepDef.Reward, _stepDef.Time);
        return Done();
    }
    Routine Skip() override { return Done(); }

private:
    const GenerateTutorialCleaningPointTutorialStepDef& _stepDef;
};

// Acts on whichever offer is current when the step runs, since the record carries nothing that
// this class reads. Skip leaves the offer as it is.
class SetVipOfferPriceFreeTutorialStepProcessor : public ITutorialStepProcessor {
public:
    std::string AnalyticsName() const override { return "SetVipOfferFreePrice"; }
    Routine Process() override {
        DependencyScope::Resolve<VipOffersLogicManager>()->TutorialSetCurrentOfferFreeAndHold();
        return Done();
    }
    Routine Skip() override { return Done(); }
};

// Stand-in for a step whose lobby navigation is not built yet: it logs and completes at
// once, so a line never stalls on it.
class ViewPendingTutorialStepProcessor : public ITutorialStepProcessor {
public:
    explicit ViewPendingTutorialStepProcessor(std::string name) : _name(std::move(name)) {}
    std::string AnalyticsName() const override { return _name; }
    Routine Process() override {
        Logger().Warning("Tutorial step {0} has no view yet; completed at once", _name);
        return Done();
    }
    Routine Skip() override { return Done(); }

private:
    std::string _name;
};

using StepFactory = std::function<std::unique_ptr<ITutorialStepProcessor>(
    const TutorialContext&, HardTutorialDialogController*, const TutorialStepBaseDef&)>;

// Builds the table entry for one step kind: the record's type as key, and a factory that hides the
// differing constructor shapes behind one signature. A new processor fits without changes here if
// its constructor takes the dialog controller and the record, the context and the record, the
// record alone, or nothing.
template <class Def, class Processor>
std::pair<std::type_index, StepFactory> Row() {
    return {typeid(Def), [](const TutorialContext& ctx, HardTutorialDialogController* dialogs, const TutorialStepBaseDef& def) {
                // The static_cast relies on the lookup: GetStepProcessor finds a row by the
                // record's exact dynamic type, so def really is a Def. Calling a factory with a
                // record of another type would be undefined behaviour.
                const auto& typed = static_cast<const Def&>(def);
                // The shape is chosen at compile time and the first match wins, so a processor
                // that offers several constructors gets the dialog controller form first. The last
                // branch drops the record altogether and suits kinds that carry no data the
                // processor needs.
                if constexpr (std::is_constructible_v<Processor, HardTutorialDialogController*, const Def&>)
                    return std::unique_ptr<ITutorialStepProcessor>(std::make_unique<Processor>(dialogs, typed));
                else if constexpr (std::is_constructible_v<Processor, const TutorialContext&, const Def&>)
                    return std::unique_ptr<ITutorialStepProcessor>(std::make_unique<Processor>(ctx, typed));
                else if constexpr (std::is_constructible_v<Processor, const Def&>)
                    return std::unique_ptr<ITutorialStepProcessor>(std::make_unique<Processor>(typed));
                else
                    return std::unique_ptr<ITutorialStepProcessor>(std::make_unique<Processor>());
            }};
}

// The step kinds whose views are not built yet.
std::unordered_set<std::type_index>& PendingKinds() {
    static std::unordered_set<std::type_index> kinds;
    return kinds;
}

template <class Def>
std::pair<std::type_index, StepFactory> PendingRow(std::string (*name)(const Def&)) {
    PendingKinds().insert(typeid(Def));
    return {typeid(Def), [name](const TutorialContext&, HardTutorialDialogController*, const TutorialStepBaseDef& def) {
                return std::unique_ptr<ITutorialStepProcessor>(
                    std::make_unique<ViewPendingTutorialStepProcessor>(name(static_cast<const Def&>(def))));
            }};
}

const std::unordered_map<std::type_index, StepFactory>& StepTable() {
    // Built once, on the first call, and shared from then on. Each step kind needs a row of its
    // own, since keys match exactly: a record type derived from a listed one is not found. Two
    // rows with the same key would leave just one of them in the map.
    static const std::unordered_map<std::type_index, StepFactory> table{
        Row<AddProductionResourceTutorialStepDef, AddProductionResourceTutorialStepProcessor>(),
        Row<CameraZoomAndFollowTutorialStepDef, CameraZoomAndFollowTutorialStepProcessor>(),
        Row<CameraZoomToTransformTutorialStepDef, CameraZoomToTransformTutorialStepProcessor>(),
        Row<CameraZoomToWorldPositionTutorialStepDef, CameraZoomToWorldPositionTutorialStepProcessor>(),
        Row<ClickButtonTutorialStepDef, ClickButtonTutorialStepProcessor>(),
        Row<ClickOnLastOpenedMiningPointTutorialStepDef, ClickOnLastOpenedMiningPointTutorialStepProcessor>(),
        Row<CloseAllDialogsTutorialStepDef, CloseAllDialogsTutorialStepProcessor>(),
        Row<CloseAllMainMenuDialogsTutorialStepDef, CloseAllMainMenuDialogsTutorialStepProcessor>(),
        Row<CloseTopDialogTutorialStepDef, CloseTopDialogTutorialStepProcessor>(),
        Row<GenerateTutorialCleaningPointTutorialStepDef, GenerateTutorialCleaningPointTutorialStepProcessor>(),
        Row<HideFadeHighlightSelectedTutorialStepDef, HideFadeHighlightSelectedTutorialStepProcessor>(),
        Row<HideTutorialSpeechStepDef, HideTutorialSpeechStepProcessor>(),
        Row<HighlightElementTutorialStepDef, HighlightElementTutorialStepProcessor>(),
        Row<LoadPointTutorialStepDef, LoadPointTutorialStepProcessor>(),
        Row<SavePointTutorialStepDef, SavePointTutorialStepProcessor>(),
        Row<SendTutorialFinishAnalyticsTutorialStepDef, SendTutorialFinishAnalyticsTutorialStepProcessor>(),
        Row<SetCurrencyTutorialStepDef, SetCurrencyTutorialStepProcessor>(),
        Row<SetProductionResourceTutorialStepDef, SetProductionResourceTutorialStepProcessor>(),
        Row<SetVipOfferPriceFreeTutorialStepDef, SetVipOfferPriceFreeTutorialStepProcessor>(),
        Row<ShowFadeHighlightSelectedTutorialStepDef, ShowFadeHighlightSelectedTutorialStepProcessor>(),
        Row<ShowMiningPointDialogTutorialStepDef, ShowMiningPointDialogTutorialStepProcessor>(),
        Row<ShowTutorialSpeechStepDef, ShowTutorialSpeechStepProcessor>(),
        Row<UnlockUiTutorialStepDef, UnlockUiTutorialStepProcessor>(),
        Row<WaitForEmptyClickTutorialStepDef, WaitForEmptyClickTutorialStepProcessor>(),
        Row<WaitForMiningPointStatsBoosterActivatedTutorialStepDef, WaitForMiningPointStatsBoosterActivatedTutorialStepProcessor>(),
        Row<WaitForSecondsTutorialStepDef, WaitForSecondsTutorialStepProcessor>(),
        Row<WorldSpaceInteractiveClickTutorialStepDef, WorldSpaceInteractiveClickTutorialStepProcessor>(),
    };
    return table;
}

// ---- condition checkers ----

class NullTutorialConditionChecker : public ITutorialConditionChecker {
public:
    // Used for a missing condition record, so a line without a condition is not held back and
    // callers can call CheckCondition without testing for null.
    bool CheckCondition() override { return true; }
};

// Looks for one manager at level 0, taken as not yet unlocked, whose upgrade the player can pay
// for, and stops at the first. Managers at level 1 or above do not count, even if their next
// upgrade is affordable.
class AnyManagerCanBeUnlockedConditionChecker : public ITutorialConditionChecker {
public:
    // Services are resolved when the checker is made, not when it is asked, as in the other
    // checkers that use services. A condition can therefore be built only once the managers it
    // needs can be resolved.
    AnyManagerCanBeUnlockedConditionChecker(const TutorialContext&, const AnyManagerCanBeUnlockedConditionDef&)
        : _gameContext(DependencyScope::Resolve<AppSystems::GameContext>()),
          _managers(DependencyScope::Resolve<ManagersLogicManager>()) {}
    bool CheckCondition() override {
        for (const auto& [id, manager] : _gameContext->Defs->Managers->Managers)
            if (_managers->GetManagerLevel(id) == 0 && _managers->IsEnoughResourcesToUpgradeManager(id)) return true;
        return false;
    }

private:
    std::shared_ptr<AppSystems::GameContext> _gameContext;
    std::shared_ptr<ManagersLogicManager> _managers;
};

class DoubleProductionIsUnlockedTutorialConditionChecker : public ITutorialConditionChecker {
public:
    DoubleProductionIsUnlockedTutorialConditionChecker(const TutorialContext&, const DoubleProductionIsUnlockedTutorialConditionDef&)
        : _doubleProduction(DependencyScope::Resolve<DoubleProductionLogicManager>()) {}
    bool CheckCondition() override { return _doubleProduction->IsUnlocked(); }

private:
    std::shared_ptr<DoubleProductionLogicManager> _doubleProduction;
};

// One booster of the given id is enough; a count of 0 fails.
class HasBoosterTutorialConditionChecker : public ITutorialConditionChecker {
public:
    HasBoosterTutorialConditionChecker(const TutorialContext&, const HasBoosterTutorialConditionDef& def)
        : _conditionDef(def), _boosters(DependencyScope::Resolve<BoostersLogicManager>()) {}
    bool CheckCondition() override { return _boosters->GetBoostersCount(_conditionDef.BoosterId) > 0; }

private:
    const HasBoosterTutorialConditionDef& _conditionDef;
    std::shared_ptr<BoostersLogicManager> _boosters;
};

class IsEnoughMoneyToBuildMiningPointTutorialConditionChecker : public ITutorialConditionChecker {
public:
    IsEnoughMoneyToBuildMiningPointTutorialConditionChecker(const TutorialContext&,
                                                           const IsEnoughMoneyToBuildMiningPointTutorialConditionDef& def)
        : _conditionDef(def), _currencies(DependencyScope::Resolve<CurrencyLogicManager>()),
          _miningPoints(DependencyScope::Resolve<MiningPointsLogicManager>()) {}
    bool CheckCondition() override {
        // Price and balance are both asked for at check time, so a checker holds no stale figure.
        // The price is always compared with the "Soft" currency; the record supplies just the
        // mining point.
        return _currencies->HaveEnough("Soft", _miningPoints->GetMiningPointUnlockPrice(_conditionDef.MiningPointId));
    }

private:
    const IsEnoughMoneyToBuildMiningPointTutorialConditionDef& _conditionDef;
    std::shared_ptr<CurrencyLogicManager> _currencies;
    std::shared_ptr<MiningPointsLogicManager> _miningPoints;
};

class IsRankUpgradeAvailableConditionChecker : public ITutorialConditionChecker {
public:
    IsRankUpgradeAvailableConditionChecker(const TutorialContext&, const IsRankUpgradeAvailableConditionDef&)
        : _ranks(DependencyScope::Resolve<RanksLogicManager>()) {}
    bool CheckCondition() override { return _ranks->CanUpgradeRank(); }

private:
    std::shared_ptr<RanksLogicManager> _ranks;
};

class IsUpgradeUnlockedTutorialConditionChecker : public ITutorialConditionChecker {
public:
    IsUpgradeUnlockedTutorialConditionChecker(const TutorialContext&, const IsUpgradeUnlockedTutorialConditionDef& def)
        : _conditionDef(def), _upgrades(DependencyScope::Resolve<UpgradesLogicManager>()) {}
    bool CheckCondition() override { return _upgrades->CheckIsUpgradeUnlocked(_conditionDef.UpgradeId); }

private:
    const IsUpgradeUnlockedTutorialConditionDef& _conditionDef;
    std::shared_ptr<UpgradesLogicManager> _upgrades;
};

// The bound is inclusive: with Rank 5 in the record, rank 4 fails while ranks 5 and 6 pass.
class RankEqualsOrHigherTutorialConditionChecker : public ITutorialConditionChecker {
public:
    RankEqualsOrHigherTutorialConditionChecker(const TutorialContext&, const RankEqualsOrHigherTutorialConditionDef& def)
        : _conditionDef(def), _ranks(DependencyScope::Resolve<RanksLogicManager>()) {}
    bool CheckCondition() override { return _ranks->GetRank() >= _conditionDef.Rank; }

private:
    const RankEqualsOrHigherTutorialConditionDef& _conditionDef;
    std::shared_ptr<RanksLogicManager> _ranks;
};

// Compares the scaled game clock with the stamp stored for a line in the profile.
// HardTutorialLogic writes these stamps from the same scaled clock, so the difference is in game
// time, not necessarily wall time.
class TimePassedSinceTutorialFinishedTutorialConditionChecker : public ITutorialConditionChecker {
public:
    TimePassedSinceTutorialFinishedTutorialConditionChecker(const TutorialContext&,
                                                           const TimePassedSinceTutorialFinishedTutorialConditionDef& def)
        : _conditionDef(def), _gameContext(DependencyScope::Resolve<AppSystems::GameContext>()),
          _timeManager(DependencyScope::Resolve<AppSystems::TimeManager>()) {}
    bool CheckCondition() override {
        const auto& stamps = _gameContext->GameData->HardTutorial.SavePointTimestamps;
        auto it = stamps.find(_conditionDef.TutorialId);
        // A line with no stamp has not been recorded as finished, so the answer is no, however
        // small the interval.
        if (it == stamps.end()) return false;
        // In 64 bits: a 32-bit product overflows past about 24.8 days.
        const std::int64_t intervalMs = static_cast<std::int64_t>(_conditionDef.MinTimeIntervalSeconds) * 1000;
        // The interval must be exceeded, not just reached. With 60 seconds the limit is 60000 ms:
        // a stamp of 1000000 still fails at 1060000 and passes from 1060001 on.
        return _timeManager->ScaledTimestampMs() - it->second > intervalMs;
    }

private:
    const TimePassedSinceTutorialFinishedTutorialConditionDef& _conditionDef;
    std::shared_ptr<AppSystems::GameContext> _gameContext;
    std::shared_ptr<AppSystems::TimeManager> _timeManager;
};

// Combines child conditions with And or Or. Each child goes through HardTutorialHelper, which
// makes a checker for it, asks it once and drops it, so a child may itself be a group and nesting
// works by recursion. A group must not contain itself, or the recursion would not end.
class TutorialConditionAggregatorChecker : public ITutorialConditionChecker {
public:
    TutorialConditionAggregatorChecker(const TutorialContext& ctx, const TutorialConditionAggregatorDef& def)
        : _ctx(ctx), _conditionDef(def) {}
    bool CheckCondition() override {
        switch (_conditionDef.LogicOperator) {
        case LogicOperatorType::And:
            // Stops at the first child that fails, so later children are not even built. An empty
            // list gives true, and a null child counts as true and never blocks the group.
            for (const auto& condition : _conditionDef.Conditions)
                if (!HardTutorialHelper::CheckCondition(_ctx, condition)) return false;
            return true;
        case LogicOperatorType::Or:
            // Stops at the first child that passes. An empty list gives false, the opposite of
            // And, while a single null child is enough to make the group true.
            for (const auto& condition : _conditionDef.Conditions)
                if (HardTutorialHelper::CheckCondition(_ctx, condition)) return true;
            return false;
        }
        // Reached when the operator is neither And nor Or; throwing keeps a bad record from
        // passing as a plain yes or no.
        throw platform::ArgumentOutOfRangeException("LogicOperator");
    }

private:
    TutorialContext _ctx;
    const TutorialConditionAggregatorDef& _conditionDef;
};

class TutorialLineIsNotCompletedTutorialConditionChecker : public ITutorialConditionChecker {
public:
    TutorialLineIsNotCompletedTutorialConditionChecker(const TutorialContext&, const TutorialLineIsNotCompletedTutorialConditionDef& def)
        : _conditionDef(def), _controller(DependencyScope::Resolve<HardTutorialController>()) {}
    bool CheckCondition() override { return !_controller->IsTutorialCompleted(_conditionDef.Line); }

private:
    const TutorialLineIsNotCompletedTutorialConditionDef& _conditionDef;
    std::shared_ptr<HardTutorialController> _controller;
};

class TutorialScopeHasBindObjectTutorialConditionChecker : public ITutorialConditionChecker {
public:
    TutorialScopeHasBindObjectTutorialConditionChecker(const TutorialContext&, const TutorialScopeHasBindObjectTutorialConditionDef& def)
        : _conditionDef(def), _aggregator(DependencyScope::Resolve<AppSystems::HardTutorialAggregator>()) {}
    // The answer depends on what is bound at the moment of the call, so the same condition can
    // fail now and pass later.
    bool CheckCondition() override { return _aggregator->HasBindingId(_conditionDef.ObjectId); }

private:
    const TutorialScopeHasBindObjectTutorialConditionDef& _conditionDef;
    std::shared_ptr<AppSystems::HardTutorialAggregator> _aggregator;
};

class VipOfferIsActiveTutorialConditionChecker : public ITutorialConditionChecker {
public:
    VipOfferIsActiveTutorialConditionChecker(const TutorialContext&, const VipOfferIsActiveTutorialConditionDef& def)
        : _conditionDef(def), _vipOffers(DependencyScope::Resolve<VipOffersLogicManager>()) {}
    bool CheckCondition() override {
        // The current offer id may be absent, so it is tested before it is dereferenced. The order
        // of the && operands matters: all three must hold, and an active offer with another id
        // still fails.
        const auto& current = _vipOffers->CurrentOfferId();
        return _vipOffers->CurrentOfferIsActive() && current && *current == _conditionDef.VipOfferId;
    }

private:
    const VipOfferIsActiveTutorialConditionDef& _conditionDef;
    std::shared_ptr<VipOffersLogicManager> _vipOffers;
};

using ConditionFactory =
    std::function<std::unique_ptr<ITutorialConditionChecker>(const TutorialContext&, const ITutorialConditionDef&)>;

// Makes a factory that returns null when the record is not a Def, which tells the caller to try
// the next row. dynamic_cast also accepts types derived from Def, unlike the exact match used for
// steps.
template <class Def, class Checker>
ConditionFactory When() {
    return [](const TutorialContext& ctx, const ITutorialConditionDef& def) -> std::unique_ptr<ITutorialConditionChecker> {
        if (const auto* typed = dynamic_cast<const Def*>(&def)) return std::make_unique<Checker>(ctx, *typed);
        return nullptr;
    };
}

// Tested in order; a record derived from a listed type gets its base's checker.
const std::vector<ConditionFactory>& ConditionTable() {
    // Since the first fitting row wins, a type derived from another listed type has to stand above
    // its base, or its own row would never be reached. A new condition kind needs a row here.
    static const std::vector<ConditionFactory> table{
        When<AnyManagerCanBeUnlockedConditionDef, AnyManagerCanBeUnlockedConditionChecker>(),
        When<DoubleProductionIsUnlockedTutorialConditionDef, DoubleProductionIsUnlockedTutorialConditionChecker>(),
        When<HasBoosterTutorialConditionDef, HasBoosterTutorialConditionChecker>(),
        When<IsEnoughMoneyToBuildMiningPointTutorialConditionDef, IsEnoughMoneyToBuildMiningPointTutorialConditionChecker>(),
        When<IsRankUpgradeAvailableConditionDef, IsRankUpgradeAvailableConditionChecker>(),
        When<IsUpgradeUnlockedTutorialConditionDef, IsUpgradeUnlockedTutorialConditionChecker>(),
        When<RankEqualsOrHigherTutorialConditionDef, RankEqualsOrHigherTutorialConditionChecker>(),
        When<TimePassedSinceTutorialFinishedTutorialConditionDef, TimePassedSinceTutorialFinishedTutorialConditionChecker>(),
        When<TutorialConditionAggregatorDef, TutorialConditionAggregatorChecker>(),
        When<TutorialLineIsNotCompletedTutorialConditionDef, TutorialLineIsNotCompletedTutorialConditionChecker>(),
        When<TutorialScopeHasBindObjectTutorialConditionDef, TutorialScopeHasBindObjectTutorialConditionChecker>(),
        When<VipOfferIsActiveTutorialConditionDef, VipOfferIsActiveTutorialConditionChecker>(),
    };
    return table;
}

} // namespace

// The caller owns the returned processor. The dialog controller is handed on as a raw pointer, so
// ownership stays with the caller, who must keep it alive while a step uses it. A null record and
// a type without a row end in the same exception.
std::unique_ptr<ITutorialStepProcessor> TutorialFabric::GetStepProcessor(
    const TutorialContext& ctx, HardTutorialDialogController* dialogController, const std::shared_ptr<TutorialStepBaseDef>& stepDef) {
    if (stepDef) {
        const auto& table = StepTable();
        const TutorialStepBaseDef& def = *stepDef; // typeid of a plain reference evaluates no call
        auto row = table.find(std::type_index(typeid(def)));
        if (row != table.end()) return row->second(ctx, dialogController, *stepDef);
    }
    throw platform::ArgumentOutOfRangeException(std::string(RegenerateMessage) + " (Parameter 'stepDef')");
}

// Looks at steps from fromStep to the end, so steps already behind a resumed line cannot hold it
// back: with 10 steps and fromStep 6, indexes 6 to 9 are examined. A fromStep at or past the end
// gives false.
bool TutorialFabric::HasStepsWithoutViews(const Definitions::HardTutorials::TutorialLineDef& line, size_t fromStep) {
    StepTable(); // fills the pending kinds
    for (size_t i = fromStep; i < line.Steps.size(); ++i) {
        // A null entry has neither a type nor targets to look up, so the scan moves on.
        if (!line.Steps[i]) continue;
        const TutorialStepBaseDef& def = *line.Steps[i];
        if (PendingKinds().count(std::type_index(typeid(def)))) return true;
        // A step may ask for several targets; a single one still to come is enough to answer true.
        for (const auto& id : TutorialTargets::StepTargets(def))
            if (TutorialTargets::IsToCome(id)) return true;
    }
    return false;
}

std::unique_ptr<ITutorialConditionChecker> TutorialFabric::GetConditionChecker(const TutorialContext& ctx,
                                                                               const std::shared_ptr<ITutorialConditionDef>& condDef) {
    if (!condDef) return std::make_unique<NullTutorialConditionChecker>();
    // Each row either builds a checker or returns null. A record that fits just the seventh row's
    // type, for example, gets six nulls before its checker is made.
    for (const auto& row : ConditionTable())
        if (auto checker = row(ctx, *condDef)) return checker;
    throw platform::ArgumentOutOfRangeException(std::string(RegenerateMessage) + " (Parameter 'condDef')");
}

} // namespace Game
