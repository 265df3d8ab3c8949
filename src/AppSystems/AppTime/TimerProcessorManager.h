#pragma once
// Turns named timers into callbacks: an owner (a TimerProcessorAggregator) asks to
// be called once when a timer has expired, and a per-frame routine (order 0) fires
// and forgets those registrations. Registrations made during a step wait in a queue
// and count from the next step, so the lists never change while they are walked.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Core/Client/Coroutines/CoroutineManager.h"
#include "Core/Client/Managers/BaseManager.h"

namespace AppSystems {

class TimersManager;

struct TimerProcessor {
    std::string TimerId;
    std::function<void()> OnComplete;
    bool Fired = false;
};

class TimerProcessorManager : public Core::Client::BaseManager {
public:
    TimerProcessorManager(Core::Client::CoroutineManager* coroutineManager, TimersManager* timersManager);
    ~TimerProcessorManager() override;

    // An unknown timer logs "Timer <id> does not exist" and registers nothing; an
    // expired one calls back at once when fireIfAlreadyExpired, else nothing.
    void RegisterProcessor(const void* owner, const std::string& timerId, std::function<void()> onComplete,
                           bool fireIfAlreadyExpired);
    // Removes the owner's processors (and its registrations still queued).
    void UnregisterContainer(const void* owner);

    // Waiting processors of an owner (fired ones leave at the end of each step).
    std::size_t ProcessorCount(const void* owner) const;

protected:
    void Init() override;
    void Uninit() override;

private:
    struct Timer {
        const void* Container;
        std::string TimerId;
        std::function<void()> OnComplete;
    };
    Core::Client::Routine Process();
    void Step();

    Core::Client::CoroutineManager* _coroutineManager;
    TimersManager* _timersManager;
    // Owners in the order they first registered.
    std::vector<std::pair<const void*, std::vector<TimerProcessor>>> _processors;
    std::deque<Timer> _timersToAdd;
    bool _stepping = false;
    std::vector<const void*> _removeAfterStep;
};

// One owner's registrations; every object that injects one gets its own.
class TimerProcessorAggregator {
public:
    explicit TimerProcessorAggregator(std::weak_ptr<TimerProcessorManager> manager) : _timerProcessorManager(std::move(manager)) {}
    // Its registrations go with it, so no callback outlives the object that owns it.
    ~TimerProcessorAggregator() { Uninit(); }
    TimerProcessorAggregator(const TimerProcessorAggregator&) = delete;
    TimerProcessorAggregator& operator=(const TimerProcessorAggregator&) = delete;

    void RegisterProcessor(const std::string& timerId, std::function<void()> onComplete, bool fireIfAlreadyExpired);
    void Uninit();

private:
    std::weak_ptr<TimerProcessorManager> _timerProcessorManager;
};

} // namespace AppSystems
