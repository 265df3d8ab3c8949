/*
 * Shows announced loot box openings one dialog at a time. The listener set up in Init appends to
 * the queue, and a request to show takes the front entry, looks up the view of its box and hands
 * both to the dialog. Closing the dialog runs the same step again, so the chain goes on until the
 * queue is empty and the callback runs. Init has to come before the other calls, as it injects the
 * manager and the subscriptions they use.
 */
#include "Game/Features/LootBoxes/LootBoxesViewController.h"

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Definitions/DefinitionsHolder.h"
#include "Log/Log.h"

namespace Game {

DefaultLootBoxOpeningConfig::DefaultLootBoxOpeningConfig(const std::string& lootBoxId,
                                                         std::vector<std::shared_ptr<IRewardInfo>> rewards) {
    const auto& defs = *AppSystems::DependencyScope::Resolve<AppSystems::GameContext>()->Defs;
    const auto& box = defs.GetLootBox(lootBoxId);
    // Keeps the address of the view definition, so the config must not outlive the loaded
    // definitions.
    _lootBoxes.push_back({std::move(rewards), &defs.LootBoxes->LootBoxViews.Get(box.LootBoxViewId)});
}

void LootBoxesViewController::Init() {
    AppSystems::DependencyScope::Inject(*this);
    _subscriptions->ListenGameEvent(_lootBoxesLogicManager->OnLootBoxOpened,
                                    [this](std::shared_ptr<const LootBoxOpeningResult> result) {
                                        _lootBoxOpenQueue.push_back(std::move(result));
                                    });
}

void LootBoxesViewController::Uninit() {
    if (_subscriptions) _subscriptions->ClearSubscriptions();
    _alive.reset();
}

void LootBoxesViewController::OpenDelayed(std::function<void()> onComplete) {
    _onLootBoxQueueOpeningComplete = std::move(onComplete);
    OpenNextInQueue();
}

void LootBoxesViewController::OpenLootBoxAndShowDialog(const std::string& lootBoxId, std::function<void()> onComplete,
                                                       const std::string& placement) {
    // The queue must be filled before OpenDelayed looks at it; on an empty queue the callback
    // would run at once with nothing shown.
    _lootBoxesLogicManager->OpenLootBox(lootBoxId, placement);
    OpenDelayed(std::move(onComplete));
}

void LootBoxesViewController::OpenNextInQueue() {
    if (_lootBoxOpenQueue.empty()) {
        if (_onLootBoxQueueOpeningComplete) _onLootBoxQueueOpeningComplete();
        return;
    }
    const auto& scope = AppSystems::DependencyScope::Game();
    auto dialog = scope ? scope->TryResolve<ILootBoxOpeningDialog>() : nullptr;
    if (!dialog) {
        // Without views the openings wait (already granted) for the next request.
        platform::Log::ForContext("LootBoxesViewController").Debug("No opening dialog: {count} openings wait",
                                                                   _lootBoxOpenQueue.size());
        return;
    }
    auto next = _lootBoxOpenQueue.front();
    // Popped before the dialog is shown, so a dialog that completes immediately moves on to the
    // next opening instead of repeating this one.
    _lootBoxOpenQueue.pop_front();
    // The dialog may close after Uninit, which resets _alive; the expired weak pointer then keeps
    // the callback from using this.
    std::weak_ptr<bool> alive = _alive;
    dialog->ShowLootBoxOpening(std::make_shared<DefaultLootBoxOpeningConfig>(next->LootBoxId(), next->Rewards()),
                               [this, alive] {
                                   if (!alive.expired()) OpenNextInQueue();
                               });
}

} // namespace Game
