#pragma once
// What the production asks of double production. Its manager implements it and is
// bound under it; until then the neutral answer stands in (never active). Its manager
// initialises after the mining points, so the answer must not need its Init.
#include "Core/Client/Events/GameEvent.h"

namespace Game {

class IDoubleProductionMultiplier {
public:
    virtual ~IDoubleProductionMultiplier() = default;
    // 2 while double production is active, otherwise 1.
    virtual int GetDoubleProductionMultiplier() const = 0;

    Core::Client::GameEvent<> OnDoubleProductionStateChanged;
};

class NeutralDoubleProductionMultiplier final : public IDoubleProductionMultiplier {
public:
    int GetDoubleProductionMultiplier() const override { return 1; }
};

} // namespace Game
