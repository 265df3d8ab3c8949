#pragma once
// Collects the announced loot-box openings (already granted) in a queue and, when a
// feature asks, shows them one after another in the opening dialog; once the queue
// is empty the stored callback runs. The queue is not saved: openings still queued
// when the game closes were granted and counted, but are never shown.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppSystems/Aggregators/GameSubscribeAggregator.h"
#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "Definitions/LootBoxes/LootBoxesDef.h"
#include "Game/Features/LootBoxes/LootBoxesLogicManager.h"
#include "Game/GameLevel/ILevelViewController.h"

namespace Game {

struct LootBoxConfig {
    std::vector<std::shared_ptr<IRewardInfo>> GeneratedRewards;
    const Definitions::LootBoxes::LootBoxViewDef* LootBoxViewDef = nullptr;
};

// What the opening dialog is given.
class ILootBoxOpeningConfig {
public:
    virtual ~ILootBoxOpeningConfig() = default;
    virtual const std::vector<LootBoxConfig>& LootBoxes() const = 0;
};

// One opening: its rewards with the look of its box (KeyNotFoundException for an unknown box or view).
class DefaultLootBoxOpeningConfig final : public ILootBoxOpeningConfig {
public:
    DefaultLootBoxOpeningConfig(const std::string& lootBoxId, std::vector<std::shared_ptr<IRewardInfo>> rewards);
    const std::vector<LootBoxConfig>& LootBoxes() const override { return _lootBoxes; }

private:
    std::vector<LootBoxConfig> _lootBoxes;
};

// The loot-box opening dialog, as the view layer provides it.
class ILootBoxOpeningDialog {
public:
    virtual ~ILootBoxOpeningDialog() = default;
    // onComplete runs when the dialog closes.
    virtual void ShowLootBoxOpening(std::shared_ptr<ILootBoxOpeningConfig> config, std::function<void()> onComplete) = 0;
};

class LootBoxesViewController : public ILevelViewController {
public:
    void Init() override;
    void Uninit() override;

    // Stores the callback (may be empty) and shows the queue.
    void OpenDelayed(std::function<void()> onComplete);
    // Opens the box now, stores the callback and shows the queue (debug console).
    void OpenLootBoxAndShowDialog(const std::string& lootBoxId, std::function<void()> onComplete,
                                  const std::string& placement);
    size_t QueuedCount() const { return _lootBoxOpenQueue.size(); }

private:
    void OpenNextInQueue();

    std::deque<std::shared_ptr<const LootBoxOpeningResult>> _lootBoxOpenQueue;
    std::function<void()> _onLootBoxQueueOpeningComplete;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    LootBoxesLogicManager* _lootBoxesLogicManager = nullptr;
    std::shared_ptr<AppSystems::GameSubscribeAggregator> _subscriptions;
    DRAVOLT_INJECT(_lootBoxesLogicManager, _subscriptions)
};

} // namespace Game
