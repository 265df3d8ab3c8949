#pragma once
// One owner's game-event triggers: RunProcessor calls back once, at once when the
// condition already holds or as soon as it comes to hold; a fired processor is dropped
// right after the owner's callback returns. Every object that injects one gets its
// own; the owner calls Uninit in its shut-down, so triggers that never fired stop
// listening.
#include <functional>
#include <memory>
#include <vector>

#include "Definitions/GameEvents/GameEventTriggerDefs.h"
#include "Game/GameEvents/GameEventTriggerProcessors.h"

namespace Game {

class GameEventsAggregator {
public:
    ~GameEventsAggregator() { Uninit(); }

    void RunProcessor(const Definitions::GameEvents::IGameEventTriggerDef& triggerDef,
                      std::function<void()> onTriggerFired);
    void Uninit();
    void RemoveTriggeredProcessors();

    size_t RegisteredCount() const { return _registeredProcessors.size(); }

private:
    std::vector<std::shared_ptr<IGameEventTriggerProcessor>> _registeredProcessors;
};

} // namespace Game
