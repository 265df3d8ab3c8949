#pragma once
// Named timers inside the profile (GameData.TimersData), each a target time on the
// device clock or on the scaled game clock, so they survive restarts.
#include <cstdint>
#include <string>

#include "AppSystems/DependencyInjection/LifetimeScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Core/Client/Managers/BaseManager.h"

namespace AppSystems {

// The client's fixed timer ids; features build further ones (one per cleaning robot).
struct TimerConstants {
    static constexpr const char* CleaningPointAppear = "cleaning_point_appear";
    static constexpr const char* CleaningFinished = "cleaning_finished";
    static constexpr const char* ShowcaseRefreshTemporary = "offer_showcase_temporary";
    static constexpr const char* ShowcaseRefreshPermanent = "offer_showcase_permanent";
};

class TimersManager : public Core::Client::BaseManager {
public:
    // A new timer takes target and clock; an existing one only a new target, and
    // only when updateIfExists (its clock stays).
    void SetTimer(const std::string& id, std::int64_t targetTimeStampMs, bool updateIfExists, bool useScaledTime);
    bool CheckTimerExists(const std::string& id) const;
    // Raises KeyNotFoundException for an unknown id.
    bool CheckTimerExpired(const std::string& id) const;
    // Target minus the timer's clock (negative once expired); 0 for an unknown id.
    std::int64_t GetTimeLeftMs(const std::string& id) const;
    void RemoveTimer(const std::string& id);

    AppSystems::TimersData& Data() const;
    AppSystems::TimeManager& TimeManager() const;

protected:
    void Init() override;
    void Uninit() override {}

private:
    std::int64_t ClockOf(const TimerData& timer) const;

    GameContext* _gameContext = nullptr;
    DRAVOLT_INJECT(_gameContext)
};

} // namespace AppSystems
