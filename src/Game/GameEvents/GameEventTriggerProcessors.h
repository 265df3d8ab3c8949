#pragma once
// Processors of game-event triggers: each watches one condition of the definitions and
// calls its callback once, at once when the condition already holds.
#include <functional>
#include <memory>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Definitions/GameEvents/GameEventTriggerDefs.h"
#include "Game/Features/Ranks/RanksLogicManager.h"

namespace Game {

class IGameEventTriggerProcessor : public std::enable_shared_from_this<IGameEventTriggerProcessor> {
public:
    virtual ~IGameEventTriggerProcessor() = default;
    virtual bool IsTriggered() const = 0;
    virtual bool IsTriggerReached() const = 0;
    // Calls back now when the condition holds, otherwise starts listening.
    virtual void RunProcessor() = 0;
    virtual void Uninit() = 0;
};

template <class T>
class GameEventTriggerProcessorBase : public IGameEventTriggerProcessor {
public:
    bool IsTriggered() const override { return _isTriggered; }
    void RunProcessor() override {
        if (IsTriggerReached()) Fire();
        else ListenTriggerReached();
    }
    void Uninit() override { _subscribeAggregator->ClearSubscriptions(); }

protected:
    GameEventTriggerProcessorBase(std::function<void()> onTriggered, const T& gameEventTriggerDef)
        : _onTriggered(std::move(onTriggered)), _gameEventTriggerDef(gameEventTriggerDef) {}

    virtual void ListenTriggerReached() = 0;
    // At most once. The callback may drop this processor: it runs from a copy and
    // nothing of the processor is touched after it.
    void Fire() {
        if (_isTriggered) return;
        _isTriggered = true;
        auto callback = _onTriggered;
        callback();
    }

    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscribeAggregator;
    std::function<void()> _onTriggered;
    const T& _gameEventTriggerDef;
    bool _isTriggered = false;

public:
    DRAVOLT_INJECT(_subscribeAggregator)
};

// Holds once the saved rank is at least the trigger's rank.
class RankReachedGameEventTriggerProcessor final
    : public GameEventTriggerProcessorBase<Definitions::GameEvents::RankReachedGameEventTriggerDef> {
public:
    RankReachedGameEventTriggerProcessor(std::function<void()> onTriggered,
                                         const Definitions::GameEvents::RankReachedGameEventTriggerDef& def);
    bool IsTriggerReached() const override;

protected:
    void ListenTriggerReached() override;

private:
    RanksLogicManager* _ranksLogic = nullptr;

public:
    DRAVOLT_INJECT_BASE(GameEventTriggerProcessorBase, _ranksLogic)
};

struct GameEventTriggerProcessorFabric {
    // ArgumentException "Unknown trigger type {0}" for any other kind. The definition
    // must outlive the processor (the definitions do).
    static std::shared_ptr<IGameEventTriggerProcessor> CreateTriggerProcessor(
        const Definitions::GameEvents::IGameEventTriggerDef& gameEventTriggerDef, std::function<void()> onTriggerFired);
};

} // namespace Game
