/*
 * Keeps undo actions grouped by notifier address, in a vector searched from the front so that
 * groups stay in first-seen order. Adding appends to the notifier's group, removal runs and erases
 * matching records, and clearing runs what remains before dropping the groups.
 */
#include "Core/Client/Events/SubscribeAggregator.h"

namespace Core::Client {

void SubscribeAggregator::AddSubscription(const void* notifier, std::function<void()> unsubscribeHandler,
                                          const HandlerIdentity& subscribedHandler) {
    for (auto& [object, records] : _subscriptions) {
        if (object == notifier) {
            records.push_back(Subscription{subscribedHandler, std::move(unsubscribeHandler)});
            return;
        }
    }
    _subscriptions.emplace_back(notifier, std::vector<Subscription>{});
    _subscriptions.back().second.push_back(Subscription{subscribedHandler, std::move(unsubscribeHandler)});
}

void SubscribeAggregator::RemoveSubscription(const void* notifier, const HandlerIdentity& handler) {
    for (auto& [object, records] : _subscriptions) {
        if (object != notifier) continue;
        // Going backwards keeps the unvisited indexes valid after an erase: with matches at 0 and
        // 2, erasing 2 leaves 0 in place.
        for (size_t i = records.size(); i-- > 0;) {
            if (!(records[i].OriginalHandler == handler)) continue;
            if (records[i].UnsubscribeHandler) records[i].UnsubscribeHandler();
            records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
    }
}

void SubscribeAggregator::ClearSubscriptions() {
    // By index and on a copy of each action: an action may add records meanwhile.
    for (size_t n = 0; n < _subscriptions.size(); ++n) {
        // The size is read again on each pass, so a record an action appends to this group is
        // undone too.
        for (size_t r = 0; r < _subscriptions[n].second.size(); ++r) {
            std::function<void()> undo = _subscriptions[n].second[r].UnsubscribeHandler;
            if (undo) undo();
        }
    }
    _subscriptions.clear();
}

} // namespace Core::Client
