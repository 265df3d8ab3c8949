/*
 * Polls named timers from a coroutine and runs the callbacks whose timer has expired.
 * Registrations enter a queue, Step moves them into per-owner lists at its end, and the following
 * Step is the first to check them. While _stepping is set, unregistering marks entries instead of
 * erasing them, which keeps the indices and references of the walk valid. An aggregator passes its
 * own address as the owner key.
 */
#include "AppSystems/AppTime/TimerProcessorManager.h"

#include <algorithm>

#include "AppSystems/AppTime/TimersManager.h"
#include "Log/Log.h"

namespace AppSystems {

TimerProcessorManager::TimerProcessorManager(Core::Client::CoroutineManager* coroutineManager, TimersManager* timersManager)
    : _coroutineManager(coroutineManager), _timersManager(timersManager) {}

// Process runs on this object, so a manager destroyed while still initialised must stop it first.
TimerProcessorManager::~TimerProcessorManager() {
    if (IsInited()) _coroutineManager->StopAllCoroutinesForTarget(Core::Client::CoroutineTarget(this));
}

void TimerProcessorManager::Init() {
    _processors.clear();
    _coroutineManager->StartCoroutine(Core::Client::CoroutineTarget(this), Process(), 0);
}

void TimerProcessorManager::Uninit() {
    _processors.clear();
    _timersToAdd.clear();
    _coroutineManager->StopAllCoroutinesForTarget(Core::Client::CoroutineTarget(this));
}

void TimerProcessorManager::RegisterProcessor(const void* owner, const std::string& timerId,
                                              std::function<void()> onComplete, bool fireIfAlreadyExpired) {
    // Existence is checked first because CheckTimerExpired throws for an unknown id.
    if (!_timersManager->CheckTimerExists(timerId)) {
        platform::Log::ForContext("Engine").Error("Timer " + timerId + " does not exist");
        return;
    }
    if (!_timersManager->CheckTimerExpired(timerId)) {
        _timersToAdd.push_back(Timer{owner, timerId, std::move(onComplete)});
        return;
    }
    if (onComplete && fireIfAlreadyExpired) onComplete();
}

void TimerProcessorManager::UnregisterContainer(const void* owner) {
    // Queued registrations can be erased even during a step, since Step touches the queue only
    // after its walk.
    std::erase_if(_timersToAdd, [&](const Timer& t) { return t.Container == owner; });
    if (_stepping) {
        // A callback removed an owner: its list goes once the walk is over, and it fires no more.
        for (auto& [o, list] : _processors)
            if (o == owner)
                for (auto& p : list) p.Fired = true;
        _removeAfterStep.push_back(owner);
        return;
    }
    std::erase_if(_processors, [&](const auto& entry) { return entry.first == owner; });
}

std::size_t TimerProcessorManager::ProcessorCount(const void* owner) const {
    for (const auto& [o, list] : _processors)
        if (o == owner) return list.size();
    return 0;
}

void TimerProcessorManager::Step() {
    _stepping = true;
    try {
        for (size_t i = 0; i < _processors.size(); ++i) {
            auto& list = _processors[i].second;
            for (size_t j = 0; j < list.size(); ++j) {
                if (list[j].Fired || !_timersManager->CheckTimerExpired(list[j].TimerId)) continue;
                // Marked before the call, so a callback that throws is not run again by a later
                // step.
                list[j].Fired = true;
                auto callback = list[j].OnComplete;
                if (callback) callback();
            }
        }
    } catch (...) {
        // The flag must drop on an error too; otherwise later unregistrations would be deferred as
        // if a walk were still running.
        _stepping = false;
        throw;
    }
    _stepping = false;
    // An owner's entry stays even when its list empties, so the owner keeps its place in the
    // firing order.
    for (auto& [owner, list] : _processors) std::erase_if(list, [](const TimerProcessor& p) { return p.Fired; });
    // Removal comes before the queue is drained, so an owner that unregisters and registers again
    // within one callback keeps the new registration.
    for (const void* owner : _removeAfterStep)
        std::erase_if(_processors, [&](const auto& entry) { return entry.first == owner; });
    _removeAfterStep.clear();
    while (!_timersToAdd.empty()) {
        Timer t = std::move(_timersToAdd.front());
        _timersToAdd.pop_front();
        auto it = std::find_if(_processors.begin(), _processors.end(), [&](const auto& e) { return e.first == t.Container; });
        if (it == _processors.end()) {
            _processors.emplace_back(t.Container, std::vector<TimerProcessor>{});
            it = std::prev(_processors.end());
        }
        it->second.push_back(TimerProcessor{std::move(t.TimerId), std::move(t.OnComplete), false});
    }
}

Core::Client::Routine TimerProcessorManager::Process() {
    while (true) {
        Step();
        co_yield nullptr;
    }
}

void TimerProcessorAggregator::RegisterProcessor(const std::string& timerId, std::function<void()> onComplete,
                                                 bool fireIfAlreadyExpired) {
    // Does nothing once the manager is gone, so an aggregator may outlive it.
    if (auto manager = _timerProcessorManager.lock())
        manager->RegisterProcessor(this, timerId, std::move(onComplete), fireIfAlreadyExpired);
}

void TimerProcessorAggregator::Uninit() {
    if (auto manager = _timerProcessorManager.lock()) manager->UnregisterContainer(this);
}

} // namespace AppSystems
