/*
 * Creates a processor for a trigger definition, keeps it while it waits and drops it once it has
 * fired. The aggregator wraps the owner's callback, so firing runs the callback first and the
 * clean-up after it. A rank processor either fires within RunProcessor or subscribes to rank
 * changes and tests its condition on each one.
 */
#include "Game/GameEvents/GameEventsAggregator.h"

#include "Base/Exceptions.h"
#include "Base/TypeName.h"
#include "Game/Features/Ranks/RanksLogicManager.h"

namespace Game {

using Definitions::GameEvents::IGameEventTriggerDef;
using Definitions::GameEvents::RankReachedGameEventTriggerDef;

RankReachedGameEventTriggerProcessor::RankReachedGameEventTriggerProcessor(std::function<void()> onTriggered,
                                                                           const RankReachedGameEventTriggerDef& def)
    : GameEventTriggerProcessorBase(std::move(onTriggered), def) {
    // Injected at construction, so the ranks logic is in place before RunProcessor asks whether
    // the trigger is reached.
    AppSystems::DependencyScope::Inject(*this);
}

bool RankReachedGameEventTriggerProcessor::IsTriggerReached() const {
    return _ranksLogic->Data().Rank >= _gameEventTriggerDef.Rank;
}

void RankReachedGameEventTriggerProcessor::ListenTriggerReached() {
    // Weakly: an owner's callback may drop every processor while the rank change is
    // still being raised.
    std::weak_ptr<IGameEventTriggerProcessor> weak = weak_from_this();
    _subscribeAggregator->ListenGameEvent(_ranksLogic->OnRankChanged, [weak] {
        auto self = std::static_pointer_cast<RankReachedGameEventTriggerProcessor>(weak.lock());
        // A rank change alone is not enough: for a trigger at rank 5, a step from 3 to 4 leaves
        // the processor listening.
        if (self && self->IsTriggerReached()) self->Fire();
    });
}

std::shared_ptr<IGameEventTriggerProcessor> GameEventTriggerProcessorFabric::CreateTriggerProcessor(
    const IGameEventTriggerDef& gameEventTriggerDef, std::function<void()> onTriggerFired) {
    if (const auto* rank = dynamic_cast<const RankReachedGameEventTriggerDef*>(&gameEventTriggerDef))
        return std::make_shared<RankReachedGameEventTriggerProcessor>(std::move(onTriggerFired), *rank);
    throw platform::ArgumentException("Unknown trigger type " + platform::QualifiedTypeNameOf(gameEventTriggerDef));
}

void GameEventsAggregator::RunProcessor(const IGameEventTriggerDef& triggerDef, std::function<void()> onTriggerFired) {
    auto wrapper = [this, onTriggerFired = std::move(onTriggerFired)] {
        onTriggerFired();
        RemoveTriggeredProcessors();
    };
    auto processor = GameEventTriggerProcessorFabric::CreateTriggerProcessor(triggerDef, std::move(wrapper));
    // Registered before it runs, because a condition that already holds fires inside RunProcessor,
    // and the wrapper's clean-up must find the processor in the list to remove it. The local
    // pointer keeps it alive until that call returns.
    _registeredProcessors.push_back(processor);
    processor->RunProcessor();
}

void GameEventsAggregator::RemoveTriggeredProcessors() {
    for (size_t i = 0; i < _registeredProcessors.size();) {
        if (!_registeredProcessors[i]->IsTriggered()) {
            ++i;
            continue;
        }
        // This copy keeps the processor alive through Uninit and the erase. The index stays put
        // afterwards, since the next element has moved into its slot.
        auto processor = _registeredProcessors[i];
        processor->Uninit();
        _registeredProcessors.erase(_registeredProcessors.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void GameEventsAggregator::Uninit() {
    // The list is emptied before the processors shut down, so the loop runs over a local list that
    // changes to the member cannot disturb. A second call, such as the one from the destructor,
    // finds nothing left to do.
    auto processors = std::move(_registeredProcessors);
    _registeredProcessors.clear();
    for (auto& processor : processors) processor->Uninit();
}

} // namespace Game
