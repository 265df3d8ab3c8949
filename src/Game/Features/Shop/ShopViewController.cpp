/*
 * Decides whether the shop has something to take by walking the defined blocks in order and
 * stopping at the first ready one. Booster blocks are judged by the boosters manager and offer
 * blocks by the offers manager. The lobby's dialog event sets _openedOnce, which silences the
 * booster blocks but not the offers. Nothing is cached, so each call reflects the current rank and
 * state.
 */
#include "Game/Features/Shop/ShopViewController.h"

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Base/Exceptions.h"
#include "Definitions/DefinitionsHolder.h"

namespace Game {

namespace Sb = Definitions::Shop::ShopBlocks;

namespace {

// The offer ids of a block's cards or cells.
template <class Card>
std::vector<std::string> OfferIdsOf(const std::vector<Card>& cards) {
    std::vector<std::string> ids;
    ids.reserve(cards.size());
    for (const auto& card : cards) ids.push_back(card.OfferId);
    return ids;
}

} // namespace

void ShopViewController::Init() {
    AppSystems::DependencyScope::Inject(*this);
    // The lobby is optional: without a scope or a lobby there is no subscription, and _openedOnce
    // stays false.
    const auto& scope = AppSystems::DependencyScope::Game();
    if (auto lobby = scope ? scope->TryResolve<AppSystems::ILobbyDialogs>() : nullptr)
        _subscriptions->ListenGameEvent(lobby->OnLobbyDialogChanged, this, &ShopViewController::OnLobbyDialogChanged);
}

void ShopViewController::Uninit() {
    // The pointer is still null if Init has not injected it.
    if (_subscriptions) _subscriptions->ClearSubscriptions();
}

void ShopViewController::OnLobbyDialogChanged(AppSystems::LobbyMenuButtonType dialog) {
    if (dialog == AppSystems::LobbyMenuButtonType::Shop) _openedOnce = true;
}

bool ShopViewController::IsAnyOfferReady() const {
    const auto& shop = _gameContext->Defs->Shop;
    if (!shop) return false;
    const int rank = _ranksLogicManager->Data().Rank;
    for (const auto& block : shop->ShopBlocks) {
        // A block with MinRank 5 is skipped at rank 4 and counts from rank 5 on.
        if (!block || block->MinRank > rank) continue;
        const Sb::ShopBlockBaseDef* b = block.get();
        bool ready = false;
        if (auto* boosters = dynamic_cast<const Sb::BoostersShopBlockDef*>(b)) {
            // Once the shop has been opened, the boosters manager is not even asked.
            ready = !_openedOnce && _boostersLogicManager->AnyBoosterAvailable(boosters->BoosterIds);
        } else if (auto* skips = dynamic_cast<const Sb::TimeSkipBoostersShopBlockDef*>(b)) {
            ready = !_openedOnce && _boostersLogicManager->AnyBoosterAvailable(skips->BoosterIds);
        } else if (auto* composite = dynamic_cast<const Sb::CompositeOffersShopBlockDef*>(b)) {
            ready = _offersLogicManager->CheckAnyOfferReady(OfferIdsOf(composite->Offers));
        } else if (auto* grid = dynamic_cast<const Sb::GridShopBlockDef*>(b)) {
            ready = _offersLogicManager->CheckAnyOfferReady(OfferIdsOf(grid->Offers));
        } else if (auto* individual = dynamic_cast<const Sb::IndividualOffersShopBlockDef*>(b)) {
            ready = _offersLogicManager->CheckAnyOfferReady(individual->OfferIds);
        } else if (!dynamic_cast<const Sb::DynamicItemsShopBlockDef*>(b)) {
            // A dynamic items block is a known kind that does not raise the marker. Any other kind
            // throws, so a new block type needs its own branch above.
            throw platform::ArgumentOutOfRangeException("shopContentDef");
        }
        if (ready) return true;
    }
    return false;
}

} // namespace Game
