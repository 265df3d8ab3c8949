/*
 * Connects each kind of quest trigger to the game events that move its progress.
 * CreateQuestLogicProcessor picks the class from the trigger's kind, and the constructor injects
 * its managers and then subscribes to their events. Amount quests hand three events and a reader
 * of the current amount to their base class. The others call UpdateValue themselves: unlock and
 * net worth quests with a value read afresh from a manager, booster quests with the saved count
 * plus one.
 */
#include "Game/Features/Ranks/Quests/QuestLogicProcessors.h"

#include "Game/Features/Upgrades/UpgradesLogicManager.h"

namespace Game {

namespace QT = Definitions::Ranks::QuestTriggers;

// -- amounts

CurrencyQuestLogicProcessor::CurrencyQuestLogicProcessor(const TriggerBase& trigger, Game::QuestData& questData)
    : AmountQuestLogicProcessor(trigger, questData) {
    // Injection has to come before Listen, since it fills the manager pointer whose events are
    // passed on the next line.
    AppSystems::DependencyScope::Inject(*this);
    Listen(_currencyLogicManager->OnCurrencyChanged, _currencyLogicManager->OnCurrencyGet,
           _currencyLogicManager->OnCurrencySpend);
}

void CurrencyQuestLogicProcessor::InitializeDefaultProgress() {
    // The base receives a function instead of a number, so the held amount is read when the base
    // calls it.
    SetDefaultProgress([this] { return _currencyLogicManager->GetValue(CountedId()); });
}

ProductionResourceQuestLogicProcessor::ProductionResourceQuestLogicProcessor(const TriggerBase& trigger,
                                                                             Game::QuestData& questData)
    : AmountQuestLogicProcessor(trigger, questData) {
    AppSystems::DependencyScope::Inject(*this);
    // AddNoQuestsNotify raises only the first of these three events, so amounts added that way
    // never arrive as a gain.
    Listen(_productionResources->OnResourceChanged, _productionResources->OnResourceGet,
           _productionResources->OnResourceSpend);
}

void ProductionResourceQuestLogicProcessor::InitializeDefaultProgress() {
    SetDefaultProgress([this] { return _productionResources->GetValue(CountedId()); });
}

// -- unlocks, net worth, boosters

UnlockMiningPointQuestLogicProcessor::UnlockMiningPointQuestLogicProcessor(const TriggerBase& trigger,
                                                                           Game::QuestData& questData)
    : QuestLogicProcessorBase(trigger, questData) {
    AppSystems::DependencyScope::Inject(*this);
    // The id in the event is ignored: unlocking some other point merely evaluates this quest's own
    // point again. The listener captures this, so it must not outlive the processor; Uninit ends
    // the listening.
    _subscribeAggregator->ListenGameEvent(_miningPoints->OnMiningPointUnlocked,
                                          [this](std::string) { UpdateValue(Value()); });
}

// Progress is a state, 0 or 1, and not a count of events: a point that was unlocked earlier gives
// 1, and a repeated event cannot push it further.
double UnlockMiningPointQuestLogicProcessor::Value() const {
    return _miningPoints->CheckIsMiningPointUnlocked(QuestTriggerDef().MiningPointId) ? 1.0 : 0.0;
}

UnlockUpgradeQuestLogicProcessor::UnlockUpgradeQuestLogicProcessor(const TriggerBase& trigger,
                                                                   Game::QuestData& questData)
    : QuestLogicProcessorBase(trigger, questData) {
    AppSystems::DependencyScope::Inject(*this);
    // Works as for mining points: any upgrade's unlock triggers a fresh look at the one this quest
    // names.
    _subscribeAggregator->ListenGameEvent(_upgrades->OnUpgradeUnlocked, [this](std::string) { UpdateValue(Value()); });
}

double UnlockUpgradeQuestLogicProcessor::Value() const {
    return _upgrades->CheckIsUpgradeUnlocked(QuestTriggerDef().UpgradeId) ? 1.0 : 0.0;
}

AccumulateNetWorthQuestLogicProcessor::AccumulateNetWorthQuestLogicProcessor(const TriggerBase& trigger,
                                                                             Game::QuestData& questData)
    : QuestLogicProcessorBase(trigger, questData) {
    AppSystems::DependencyScope::Inject(*this);
    _subscribeAggregator->ListenGameEvent(_statistics->OnSoftSpend, [this] { UpdateValue(Value()); });
}

// The total is kept by the statistics, so each event replaces the quest's value with that total
// and adds nothing up here.
double AccumulateNetWorthQuestLogicProcessor::Value() const { return _statistics->Data().SoftSpend; }

UseBoosterQuestLogicProcessor::UseBoosterQuestLogicProcessor(const TriggerBase& trigger, Game::QuestData& questData)
    : QuestLogicProcessorBase(trigger, questData) {
    AppSystems::DependencyScope::Inject(*this);
    _subscribeAggregator->ListenGameEvent(_boosters->OnBoosterUsed, [this](std::string boosterId) {
        // Here the saved value is itself the count, with no manager to read it back from, so a
        // missed event is lost. With 2 saved, a use of the named booster gives 3; other boosters
        // leave it at 2.
        if (boosterId == QuestTriggerDef().BoosterId) UpdateValue(_questData.Value + 1);
    });
}

// -- factory

std::unique_ptr<IQuestLogicProcessor> CreateQuestLogicProcessor(const Definitions::Ranks::QuestDef& quest,
                                                                Game::QuestData& questData) {
    const QT::QuestTriggerBaseDef* trigger = quest.Trigger.get();
    // Checked before Kind is called on the pointer; a quest without a trigger raises instead of
    // yielding a null processor.
    if (!trigger) throw platform::NotImplementedException("A quest without a trigger");
    using Processor = std::unique_ptr<IQuestLogicProcessor>;
    // The visited definition serves only to choose the class, and the constructor gets the trigger
    // as its base type. Each lambda names Processor as its return type, because the unique_ptr
    // types made inside differ and the branches need a common one.
    return Helpers::Visit(
        trigger->Kind(),
        [&](const QT::CurrencyQuestTriggerDef&) -> Processor {
            return std::make_unique<CurrencyQuestLogicProcessor>(*trigger, questData);
        },
        [&](const QT::ProductionResourceQuestTriggerDef&) -> Processor {
            return std::make_unique<ProductionResourceQuestLogicProcessor>(*trigger, questData);
        },
        [&](const QT::UnlockMiningPointQuestTriggerDef&) -> Processor {
            return std::make_unique<UnlockMiningPointQuestLogicProcessor>(*trigger, questData);
        },
        [&](const QT::UnlockUpgradeQuestTriggerDef&) -> Processor {
            return std::make_unique<UnlockUpgradeQuestLogicProcessor>(*trigger, questData);
        },
        [&](const QT::AccumulateNetWorthQuestTriggerDef&) -> Processor {
            return std::make_unique<AccumulateNetWorthQuestLogicProcessor>(*trigger, questData);
        },
        [&](const QT::UseBoosterQuestTriggerDef&) -> Processor {
            return std::make_unique<UseBoosterQuestLogicProcessor>(*trigger, questData);
        });
}

} // namespace Game
