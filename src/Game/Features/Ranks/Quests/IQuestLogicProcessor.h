#pragma once
// The progress tracker of one quest of the current rank.
#include "Core/Client/Events/GameEvent.h"
#include "Definitions/Ranks/RanksHolderDef.h"
#include "Game/Features/Ranks/Data/RanksData.h"

namespace Game {

class IQuestLogicProcessor {
public:
    virtual ~IQuestLogicProcessor() = default;
    virtual const Definitions::Ranks::QuestTriggers::QuestTriggerBaseDef& QuestTriggerBaseDef() const = 0;
    virtual const Game::QuestData& QuestData() const = 0;
    // After every update.
    virtual Core::Client::GameEvent<>& OnQuestValueChanged() = 0;
    // Once, when the quest completes.
    virtual Core::Client::GameEvent<Game::QuestData&>& OnQuestCompleted() = 0;
    // The value against the target, not the saved flag.
    virtual bool IsCompleted() const = 0;
    // Not clamped: an overshoot gives more than 1.
    virtual float GetProgress01() const = 0;
    // The starting value of a fresh quest.
    virtual void InitializeDefaultProgress() = 0;
    // Stops listening.
    virtual void Uninit() = 0;
};

} // namespace Game
