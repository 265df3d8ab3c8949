#include "Game/Features/Ranks/Quests/QuestLogicProcessors.h"

#include "Game/Features/Upgrades/UpgradesLogicManager.h"

namespace Game {

namespace QT = Definitions::Ranks::QuestTriggers;

namespace {

[[noreturn]] void ThrowTypeOutOfRange() {
    throw platform::ArgumentOutOfRangeException(
        "Specified argument was out of the range of valid values. (Parameter 'Type')");
}

template <class E>
void CheckType(E type) {
    if (type != E::Own && type != E::Earn && type != E::Spend) ThrowTypeOutOfRange();
}

} // namespace

// -- currency

CurrencyQuestLogicProcessor::CurrencyQuestLogicProcessor(const TriggerBase& trigger, Game::QuestData& questData)
    : QuestLogicProcessorBase(trigger, questData) {
    AppSystems::DependencyScope::Inject(*this);
    using Type = QT::QuestTriggerCurrencyType;
    switch (QuestTriggerDef().Type) {
    case Type::Own:
        _subscribeAggregator->ListenGameEvent(_currencyLogicManager->OnCurrencyChanged, this,
                                              &CurrencyQuestLogicProcessor::HandleChanged);
        break;
    case Type::Earn:
        _subscribeAggregator->ListenGameEvent(_currencyLogicManager->OnCurrencyGet, this,
                                              &CurrencyQuestLogicProcessor::HandleAdded);
        break;
    case Type::Spend:
        _subscribeAggregator->ListenGameEvent(_currencyLogicManager->OnCurrencySpend, this,
                                              &CurrencyQuestLogicProcessor::HandleAdded);
        break;
    default: ThrowTypeOutOfRange();
    }
}

void CurrencyQuestLogicProcessor::InitializeDefaultProgress() {
    CheckType(QuestTriggerDef().Type);
    _questData.Value = QuestTriggerDef().Type == QT::QuestTriggerCurrencyType::Own
                           ? _currencyLogicManager->GetValue(QuestTriggerDef().CurrencyId)
                           : 0.0;
}

void CurrencyQuestLogicProcessor::HandleChanged(std::string currencyId, double amount) {
    // A held amount stops counting once reached: spending later keeps the quest done.
    if (currencyId != QuestTriggerDef().CurrencyId || IsCompleted()) return;
    UpdateValue(amount);
}

void CurrencyQuestLogicProcessor::HandleAdded(std::string currencyId, double amount) {
    if (currencyId != QuestTriggerDef().CurrencyId) return;
    UpdateValue(_questData.Value + amount);
}

// -- production resource

ProductionResourceQuestLogicProcessor::ProductionResourceQuestLogicProcessor(const TriggerBase& trigger,
                                                                             Game::QuestData& questData)
    : QuestLogicProcessorBase(trigger, questData) {
    AppSystems::DependencyScope::Inject(*this);
    using Type = QT::QuestTriggerProductionResourceType;
    switch (QuestTriggerDef().Type) {
    case Type::Own:
        _subscribeAggregator->ListenGameEvent(_productionResources->OnResourceChanged, this,
                                              &ProductionResourceQuestLogicProcessor::HandleChanged);
        break;
    case Type::Earn:
        _subscribeAggregator->ListenGameEvent(_productionResources->OnResourceGet, this,
                                              &ProductionResourceQuestLogicProcessor::HandleAdded);
        break;
    case Type::Spend:
        _subscribeAggregator->ListenGameEvent(_productionResources->OnResourceSpend, this,
                                              &ProductionResourceQuestLogicProcessor::HandleAdded);
        break;
    default: ThrowTypeOutOfRange();
    }
}

void ProductionResourceQuestLogicProcessor::InitializeDefaultProgress() {
    CheckType(QuestTriggerDef().Type);
    _questData.Value = QuestTriggerDef().Type == QT::QuestTriggerProductionResourceType::Own
                           ? _productionResources->GetValue(QuestTriggerDef().ResourceId)
                           : 0.0;
}

void ProductionResourceQuestLogicProcessor::HandleChanged(std::string resourceId, double amount) {
    if (resourceId != QuestTriggerDef().ResourceId || IsCompleted()) return;
    UpdateValue(amount);
}

void ProductionResourceQuestLogicProcessor::HandleAdded(std::string resourceId, double amount) {
    if (resourceId != QuestTriggerDef().ResourceId) return;
    UpdateValue(_questData.Value + amount);
}

// -- unlocks, net worth, boosters

UnlockMiningPointQuestLogicProcessor::UnlockMiningPointQuestLogicProcessor(const TriggerBase& trigger,
                                                                           Game::QuestData& questData)
    : QuestLogicProcessorBase(trigger, questData) {
    AppSystems::DependencyScope::Inject(*this);
    _subscribeAggregator->ListenGameEvent(_miningPoints->OnMiningPointUnlocked,
                                          [this](std::string) { UpdateValue(Value()); });
}

double UnlockMiningPointQuestLogicProcessor::Value() const {
    return _miningPoints->CheckIsMiningPointUnlocked(QuestTriggerDef().MiningPointId) ? 1.0 : 0.0;
}

UnlockUpgradeQuestLogicProcessor::UnlockUpgradeQuestLogicProcessor(const TriggerBase& trigger,
                                                                   Game::QuestData& questData)
    : QuestLogicProcessorBase(trigger, questData) {
    AppSystems::DependencyScope::Inject(*this);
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

double AccumulateNetWorthQuestLogicProcessor::Value() const { return _statistics->Data().SoftSpend; }

UseBoosterQuestLogicProcessor::UseBoosterQuestLogicProcessor(const TriggerBase& trigger, Game::QuestData& questData)
    : QuestLogicProcessorBase(trigger, questData) {
    AppSystems::DependencyScope::Inject(*this);
    _subscribeAggregator->ListenGameEvent(_boosters->OnBoosterUsed, [this](std::string boosterId) {
        if (boosterId == QuestTriggerDef().BoosterId) UpdateValue(_questData.Value + 1);
    });
}

// -- factory

std::unique_ptr<IQuestLogicProcessor> CreateQuestLogicProcessor(const Definitions::Ranks::QuestDef& quest,
                                                                Game::QuestData& questData) {
    const QT::QuestTriggerBaseDef* trigger = quest.Trigger.get();
    if (!trigger) throw platform::NotImplementedException("A quest without a trigger");
    if (dynamic_cast<const QT::CurrencyQuestTriggerDef*>(trigger))
        return std::make_unique<CurrencyQuestLogicProcessor>(*trigger, questData);
    if (dynamic_cast<const QT::ProductionResourceQuestTriggerDef*>(trigger))
        return std::make_unique<ProductionResourceQuestLogicProcessor>(*trigger, questData);
    if (dynamic_cast<const QT::UnlockMiningPointQuestTriggerDef*>(trigger))
        return std::make_unique<UnlockMiningPointQuestLogicProcessor>(*trigger, questData);
    if (dynamic_cast<const QT::UnlockUpgradeQuestTriggerDef*>(trigger))
        return std::make_unique<UnlockUpgradeQuestLogicProcessor>(*trigger, questData);
    if (dynamic_cast<const QT::AccumulateNetWorthQuestTriggerDef*>(trigger))
        return std::make_unique<AccumulateNetWorthQuestLogicProcessor>(*trigger, questData);
    if (dynamic_cast<const QT::UseBoosterQuestTriggerDef*>(trigger))
        return std::make_unique<UseBoosterQuestLogicProcessor>(*trigger, questData);
    throw platform::NotImplementedException("Quest trigger " + platform::QualifiedTypeNameOf(*trigger));
}

} // namespace Game
