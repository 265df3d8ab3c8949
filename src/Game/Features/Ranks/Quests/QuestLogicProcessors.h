#pragma once
// The six quest processors. Each listens from its construction to the events its
// trigger counts and updates its saved entry; the shared completion step is the base's.
#include <memory>
#include <string>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Base/Exceptions.h"
#include "Base/TypeName.h"
#include "Game/Features/Boosters/IBoostersMultipliers.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/Ranks/Quests/IQuestLogicProcessor.h"
#include "Game/Features/Statistics/StatisticsLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"

namespace Game {

template <class T>
class QuestLogicProcessorBase : public IQuestLogicProcessor {
public:
    using TriggerBase = Definitions::Ranks::QuestTriggers::QuestTriggerBaseDef;

    // A trigger that is not a T raises InvalidCastException. The trigger (held by the
    // definitions) and the saved entry outlive the processor. Each processor injects
    // its fields (these with its own) in its constructor.
    QuestLogicProcessorBase(const TriggerBase& trigger, Game::QuestData& questData) : _questData(questData) {
        _trigger = Helpers::As<T>(trigger.Kind());
        if (!_trigger)
            throw platform::InvalidCastException("Unable to cast object of type '" + platform::QualifiedTypeNameOf(trigger) +
                                                 "' to type '" + platform::QualifiedTypeName<T>() + "'.");
    }

    const TriggerBase& QuestTriggerBaseDef() const override { return *_trigger; }
    const T& QuestTriggerDef() const { return *_trigger; }
    const Game::QuestData& QuestData() const override { return _questData; }
    Core::Client::GameEvent<>& OnQuestValueChanged() override { return _onQuestValueChanged; }
    Core::Client::GameEvent<Game::QuestData&>& OnQuestCompleted() override { return _onQuestCompleted; }
    bool IsCompleted() const override { return _questData.Value >= _trigger->TargetValue; }
    float GetProgress01() const override { return static_cast<float>(_questData.Value / _trigger->TargetValue); }
    void Uninit() override { _subscribeAggregator->ClearSubscriptions(); }

protected:
    // Sets the value, completes the quest the first time it reaches the target, and
    // reports the change in every case.
    void UpdateValue(double value) {
        _questData.Value = value;
        if (IsCompleted() && !_questData.Completed) {
            _questData.Completed = true;
            _onQuestCompleted.Invoke(_questData);
        }
        _onQuestValueChanged.Invoke();
    }

    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscribeAggregator;
    Game::QuestData& _questData;

private:
    const T* _trigger = nullptr;
    Core::Client::GameEvent<> _onQuestValueChanged;
    Core::Client::GameEvent<Game::QuestData&> _onQuestCompleted;

public:
    DRAVOLT_INJECT(_subscribeAggregator)
};

// An amount of one currency or resource: held (Own: the new amount, until the quest is
// complete), gained (Earn) or spent (Spend: added up, also after completion).
template <class T>
class AmountQuestLogicProcessor : public QuestLogicProcessorBase<T> {
protected:
    using Base = QuestLogicProcessorBase<T>;
    using Base::Base;
    using AmountEvent = Core::Client::GameEvent<std::string, double>;

    // The currency or resource id the trigger names.
    virtual const std::string& CountedId() const = 0;

    // A Type outside Own, Earn and Spend raises ArgumentOutOfRangeException.
    void Listen(AmountEvent& changed, AmountEvent& gained, AmountEvent& spent) {
        switch (Kind()) {
        case 0: this->_subscribeAggregator->ListenGameEvent(changed, this, &AmountQuestLogicProcessor::HandleChanged); break;
        case 1: this->_subscribeAggregator->ListenGameEvent(gained, this, &AmountQuestLogicProcessor::HandleAdded); break;
        default: this->_subscribeAggregator->ListenGameEvent(spent, this, &AmountQuestLogicProcessor::HandleAdded); break;
        }
    }
    // Own starts from the amount held now, Earn and Spend from nothing.
    template <class Held>
    void SetDefaultProgress(Held held) {
        this->_questData.Value = Kind() == 0 ? held() : 0.0;
    }

private:
    int Kind() const {
        const int kind = static_cast<int>(this->QuestTriggerDef().Type);
        if (kind < 0 || kind > 2)
            throw platform::ArgumentOutOfRangeException(
                "Specified argument was out of the range of valid values. (Parameter 'Type')");
        return kind;
    }
    void HandleChanged(std::string id, double amount) {
        if (id != CountedId() || this->IsCompleted()) return;
        this->UpdateValue(amount);
    }
    void HandleAdded(std::string id, double amount) {
        if (id != CountedId()) return;
        this->UpdateValue(this->_questData.Value + amount);
    }
};

class CurrencyQuestLogicProcessor
    : public AmountQuestLogicProcessor<Definitions::Ranks::QuestTriggers::CurrencyQuestTriggerDef> {
public:
    CurrencyQuestLogicProcessor(const TriggerBase& trigger, Game::QuestData& questData);
    void InitializeDefaultProgress() override;

private:
    const std::string& CountedId() const override { return QuestTriggerDef().CurrencyId; }

    CurrencyLogicManager* _currencyLogicManager = nullptr;

public:
    DRAVOLT_INJECT_BASE(QuestLogicProcessorBase, _currencyLogicManager)
};

class ProductionResourceQuestLogicProcessor
    : public AmountQuestLogicProcessor<Definitions::Ranks::QuestTriggers::ProductionResourceQuestTriggerDef> {
public:
    ProductionResourceQuestLogicProcessor(const TriggerBase& trigger, Game::QuestData& questData);
    void InitializeDefaultProgress() override;

private:
    const std::string& CountedId() const override { return QuestTriggerDef().ResourceId; }

    ProductionResourcesLogicManager* _productionResources = nullptr;

public:
    DRAVOLT_INJECT_BASE(QuestLogicProcessorBase, _productionResources)
};

// 1 once the mining point is bought.
class UnlockMiningPointQuestLogicProcessor
    : public QuestLogicProcessorBase<Definitions::Ranks::QuestTriggers::UnlockMiningPointQuestTriggerDef> {
public:
    UnlockMiningPointQuestLogicProcessor(const TriggerBase& trigger, Game::QuestData& questData);
    void InitializeDefaultProgress() override { _questData.Value = Value(); }

private:
    double Value() const;

    MiningPointsLogicManager* _miningPoints = nullptr;

public:
    DRAVOLT_INJECT_BASE(QuestLogicProcessorBase, _miningPoints)
};

// 1 once the upgrade is unlocked.
class UnlockUpgradeQuestLogicProcessor
    : public QuestLogicProcessorBase<Definitions::Ranks::QuestTriggers::UnlockUpgradeQuestTriggerDef> {
public:
    UnlockUpgradeQuestLogicProcessor(const TriggerBase& trigger, Game::QuestData& questData);
    void InitializeDefaultProgress() override { _questData.Value = Value(); }

private:
    double Value() const;

    UpgradesLogicManager* _upgrades = nullptr;

public:
    DRAVOLT_INJECT_BASE(QuestLogicProcessorBase, _upgrades)
};

// The total "Soft" ever spent.
class AccumulateNetWorthQuestLogicProcessor
    : public QuestLogicProcessorBase<Definitions::Ranks::QuestTriggers::AccumulateNetWorthQuestTriggerDef> {
public:
    AccumulateNetWorthQuestLogicProcessor(const TriggerBase& trigger, Game::QuestData& questData);
    void InitializeDefaultProgress() override { _questData.Value = Value(); }

private:
    double Value() const;

    StatisticsLogicManager* _statistics = nullptr;

public:
    DRAVOLT_INJECT_BASE(QuestLogicProcessorBase, _statistics)
};

// Activations of one booster.
class UseBoosterQuestLogicProcessor
    : public QuestLogicProcessorBase<Definitions::Ranks::QuestTriggers::UseBoosterQuestTriggerDef> {
public:
    UseBoosterQuestLogicProcessor(const TriggerBase& trigger, Game::QuestData& questData);
    void InitializeDefaultProgress() override { _questData.Value = 0; }

private:
    IBoostersMultipliers* _boosters = nullptr;

public:
    DRAVOLT_INJECT_BASE(QuestLogicProcessorBase, _boosters)
};

// The processor for the trigger's kind; NotImplementedException for no trigger or
// another kind.
std::unique_ptr<IQuestLogicProcessor> CreateQuestLogicProcessor(const Definitions::Ranks::QuestDef& quest,
                                                                Game::QuestData& questData);

} // namespace Game
