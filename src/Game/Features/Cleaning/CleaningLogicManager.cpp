/*
 * Runs a loop in which points turn dirty on a timer, a bot cleans one over a set time, the reward
 * is collected and the point is clean again. Points, bots and daily counters live in the saved
 * profile, and each change of state raises an event. One timer drives the appearance of points and
 * one per bot drives the finish; the flags _pointCreationRegistered and _finishRegistered keep
 * each timer to a single waiting callback. Init must run first, since it injects the services the
 * other methods use. Collecting a reward also restarts the appearance chain when it had stopped.
 */
#include "Game/Features/Cleaning/CleaningLogicManager.h"

#include <ctime>

#include <glm/geometric.hpp>

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/AppTime/TimersManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Game/GameLevel/OptionalServices.h"
#include "Base/Exceptions.h"
#include "Definitions/DefinitionsHolder.h"
#include "Definitions/Upgrades/UpgradesHolderDef.h"
#include "Game/Features/Cleaning/Data/SavedTime.h"
#include "Game/Features/Rewards/RewardedAd.h"
#include "Game/Features/Rewards/RewardsHelper.h"
#include "Definitions/Placements/PlacementsHolderDef.h"
#include "Game/GameLevel/SavedLookup.h"
#include "Helpers/RandomLinq.h"

namespace Game {

namespace {

using namespace std::chrono;
namespace UB = Definitions::Upgrades::Bonuses;

constexpr std::int64_t MsPerMinute = 60000;

// Null when no world is registered; GetUnlockedCleaningPoints then reports no points, so none can
// be made dirty.
std::shared_ptr<AppSystems::ICleaningPointsWorld> World() {
    return TryResolveInGame<AppSystems::ICleaningPointsWorld>();
}

} // namespace

// The id is built from the bot's position in the saved list, so bot 0 and bot 1 have separate
// timers. Removing or reordering bots would tie a running timer to the wrong bot.
std::string CleaningLogicManager::BotTimerId(int botIndex) {
    return std::string(AppSystems::TimerConstants::CleaningFinished) + "_" + std::to_string(botIndex);
}

// Injection comes first because Data() and Def() read the injected game context. Without design
// data it returns before subscribing to upgrades or touching the daily counters.
void CleaningLogicManager::Init() {
    AppSystems::DependencyScope::Inject(*this);
    _rewardsLogic = std::make_unique<CleaningRewardsLogic>();
    _pointCreationRegistered = false;
    _finishRegistered.assign(Data().CleaningBots.size(), false);
    const auto* def = Def();
    if (!def) {
        _logger.Warning("No cleaning points in the design data: cleaning stays off");
        return;
    }
    // The rank check waits for the next frame. The design data is captured as a raw pointer, so it
    // must still be alive then.
    if (def->UnlockRank) {
        _processAggregator->FireOnNextFrame([this, def] {
            _gameEventsAggregator->RunProcessor(*def->UnlockRank, [this] { HandleAppearanceReached(); });
        });
    } else {
        _logger.Warning("No unlock rank for cleaning: no dirty point appears");
    }
    _subscriptions->ListenGameEvent(_upgradesLogicManager->OnUpgradeUnlocked,
                                    [this](std::string upgradeId) { HandleUpgradeUnlocked(upgradeId); });

    auto& data = Data();
    // A new day counts from 1 here (the first point of the day after a start takes entry 1).
    if (IsBeforeToday(LastPointCreationTime())) data.CreatedPointsTodayNumber = 1;
    // Stamped only after the day check above, which would otherwise compare the present with
    // itself. From here on, CreatePoint's own day check succeeds only if midnight passes while the
    // game runs.
    data.LastPointCreationTime = SavedTime::WriteDateTime(Now());
    // A bot timer that already exists belongs to a cleaning begun earlier; it needs a callback
    // again or that cleaning would not be finished by its timer.
    for (int i = 0; i < TotalBotsCount(); ++i)
        if (_gameContext->TimersManager->CheckTimerExists(BotTimerId(i))) RegisterFinish(i);
}

// The null checks allow a call before the services were injected. Clearing the flags matters as
// much as dropping the callbacks: a flag left set would make a later registration return without
// doing anything.
void CleaningLogicManager::Uninit() {
    if (_timerProcessorAggregator) _timerProcessorAggregator->Uninit();
    if (_gameEventsAggregator) _gameEventsAggregator->Uninit();
    if (_processAggregator) _processAggregator->Uninit();
    if (_subscriptions) _subscriptions->ClearSubscriptions();
    _pointCreationRegistered = false;
    _finishRegistered.clear();
}

// Returns the live saved section, so a write through it changes the profile at once, even from a
// const method; SaveData is still a separate step.
CleaningData& CleaningLogicManager::Data() const { return _gameContext->GameData->Cleaning; }

const Definitions::Cleaning::CleaningPointsDef* CleaningLogicManager::Def() const {
    return _gameContext->Defs->CleaningPoints.get();
}

// Null for an index with no saved entry. Callers that take an index from outside use this and
// check, while Point raises for the same case.
CleaningPointData* CleaningLogicManager::FindPoint(int pointIndex) const {
    auto& points = Data().CleaningPoints;
    auto it = points.find(pointIndex);
    return it == points.end() ? nullptr : &it->second;
}

// For callers that rely on the entry being there; an unknown index raises KeyNotFoundException
// rather than adding an entry.
CleaningPointData& CleaningLogicManager::Point(int pointIndex) const {
    if (auto* point = FindPoint(pointIndex)) return *point;
    throw platform::KeyNotFoundException("The given key '" + std::to_string(pointIndex) +
                                         "' was not present in the dictionary.");
}

std::int64_t CleaningLogicManager::NowMs() const { return _gameContext->TimeManager->TimestampMs(); }

Helpers::DateTime CleaningLogicManager::Now() const { return Helpers::DateTimeExtensions::FromUnixMilliseconds(NowMs()); }

Helpers::DateTime CleaningLogicManager::LastPointCreationTime() const {
    if (auto stamp = SavedTime::ReadDateTime(Data().LastPointCreationTime)) return *stamp;
    // Never stamped: the profile's creation, on the device's local clock.
    const std::time_t seconds = static_cast<std::time_t>(NowMs() / 1000);
    // The fallback is worked out from the current time plus the device's offset from UTC. At an
    // offset of -5 hours, 03:00 becomes 22:00 of the day before, so IsBeforeToday holds; at +2
    // hours, 10:00 becomes 12:00 and it does not.
    std::tm local{};
    localtime_r(&seconds, &local);
    return Now() + std::chrono::seconds(local.tm_gmtoff);
}

// The comparison is strict: a stamp exactly at the start of the day counts as today.
bool CleaningLogicManager::IsBeforeToday(Helpers::DateTime stamp) const {
    return stamp < Helpers::DateTimeExtensions::StartOfDay(Now());
}

// A point is unlocked if the world marks it as always available or if it lies strictly inside the
// clean zone; one exactly on the radius is left out. The distance is three-dimensional, so height
// counts.
std::vector<int> CleaningLogicManager::GetUnlockedCleaningPoints() const {
    std::vector<int> result;
    auto world = World();
    if (!world) return result;
    const glm::vec3 centre = world->MainBuildingPosition();
    const float radius = world->CleanZoneRadius();
    const int count = world->CleaningPointsCount();
    for (int i = 0; i < count; ++i)
        if (world->CleaningPointAlwaysAvailable(i) || glm::distance(world->CleaningPointPosition(i), centre) < radius)
            result.push_back(i);
    return result;
}

// Reads the saved states alone and ignores the clean zone, so it can include points that
// GetAvailableCleaningPoints leaves out.
std::vector<int> CleaningLogicManager::AllCleanPoints() const {
    std::vector<int> result;
    for (const auto& [index, point] : Data().CleaningPoints)
        if (point.State == CleaningPointState::Clean) result.push_back(index);
    return result;
}

// Candidates for the next dirty point: unlocked in the world and saved as clean. An unlocked point
// without a saved entry is skipped.
std::vector<int> CleaningLogicManager::GetAvailableCleaningPoints() const {
    std::vector<int> result;
    for (int index : GetUnlockedCleaningPoints()) {
        const auto* point = FindPoint(index);
        if (point && point->State == CleaningPointState::Clean) result.push_back(index);
    }
    return result;
}

// Counts every unlocked point that is not clean, including those being cleaned or waiting for
// their reward. Sending a bot therefore frees no room under the dirty maximum; only collecting the
// reward does.
int CleaningLogicManager::DirtyPointsCount() const {
    int count = 0;
    for (int index : GetUnlockedCleaningPoints()) {
        const auto* point = FindPoint(index);
        if (point && point->State != CleaningPointState::Clean) ++count;
    }
    return count;
}

int CleaningLogicManager::TotalBotsCount() const { return static_cast<int>(Data().CleaningBots.size()); }

int CleaningLogicManager::AvailableBotsCount() const {
    int count = 0;
    for (const auto& bot : Data().CleaningBots)
        if (bot.State == CleaningBotState::Idle) ++count;
    return count;
}

// The lowest idle index, or -1 when every bot is busy or there are none.
int CleaningLogicManager::GetAvailableBotIndex() const {
    const auto& bots = Data().CleaningBots;
    for (size_t i = 0; i < bots.size(); ++i)
        if (bots[i].State == CleaningBotState::Idle) return static_cast<int>(i);
    return -1;
}

// A bot keeps its point index until the reward is collected, so this finds it both during the
// cleaning and while the reward waits. Gives -1 when no bot holds the point.
int CleaningLogicManager::GetBotByCleaningPoint(int pointIndex) const {
    const auto& bots = Data().CleaningBots;
    for (size_t i = 0; i < bots.size(); ++i)
        if (bots[i].CleaningPointIndex == pointIndex) return static_cast<int>(i);
    return -1;
}

// New bots go to the end, which keeps the indices and timer ids of the existing ones. The flag
// list grows before the event, so a listener may already send the new bot.
void CleaningLogicManager::AddNewCleaningBot() {
    auto& bots = Data().CleaningBots;
    bots.push_back(CleaningBotData{});
    _finishRegistered.resize(bots.size(), false);
    CleaningBotDataUpdated.Invoke(static_cast<int>(bots.size()) - 1);
    _saveTriggerManager->SaveData();
}

bool CleaningLogicManager::CleaningFactoryIsBuilt() const {
    return _upgradesLogicManager->CheckIsUpgradeUnlocked(Definitions::Upgrades::UpgradesConstants::CleaningFactoryUnlocked);
}

// The saved duration divided by the upgrade factor: 10 minutes at a factor of 2 gives 5. A missing
// or unreadable duration counts as zero, and a point without a saved entry raises.
Helpers::TimeSpan CleaningLogicManager::GetCleaningTime(int pointIndex) const {
    const Helpers::TimeSpan time = SavedTime::ReadTimeSpan(Point(pointIndex).TimeToClean).value_or(Helpers::TimeSpan{});
    const float multiplier = _upgradesLogicManager->GetCleaningSpeedMultiplier();
    // A broken factor (0 or below) would make the cleaning endless or negative.
    if (!(multiplier > 0)) return time;
    return Helpers::TimeSpan(static_cast<Helpers::TimeSpan::rep>(static_cast<double>(time.count()) / multiplier));
}

// Everything is checked before anything changes, so a refusal leaves the bot and the point as they
// were. The range test stands before the list access and must stay there.
bool CleaningLogicManager::SendBot(int botIndex, int pointIndex) {
    auto& bots = Data().CleaningBots;
    auto* point = FindPoint(pointIndex);
    if (botIndex < 0 || botIndex >= TotalBotsCount() || bots[static_cast<size_t>(botIndex)].State != CleaningBotState::Idle ||
        !point || point->State != CleaningPointState::Dirty) {
        _logger.Warning("Robot {botIndex} can't be sent to point {pointIndex}", botIndex, pointIndex);
        return false;
    }
    auto& bot = bots[static_cast<size_t>(botIndex)];
    bot.State = CleaningBotState::Cleaning;
    bot.CleaningPointIndex = pointIndex;
    point->State = CleaningPointState::Cleaning;
    // Cut to whole milliseconds so that the saved target and the timer, which takes milliseconds,
    // name the same instant.
    const auto target = floor<milliseconds>(Now() + GetCleaningTime(pointIndex));
    point->TargetTime = SavedTime::WriteDateTime(target);
    _gameContext->TimersManager->SetTimer(BotTimerId(botIndex), Helpers::DateTimeExtensions::ToUnixMilliseconds(target),
                                          true, false);
    RegisterFinish(botIndex);
    CleaningBotDataUpdated.Invoke(botIndex);
    CleaningPointStateUpdated.Invoke(pointIndex);
    _saveTriggerManager->SaveData();
    return true;
}

// Checked before an ad is shown, so that the player does not watch one for a point that has
// nothing to gain from it.
bool CleaningLogicManager::PointIn(int pointIndex, CleaningPointState state) const {
    const auto* point = FindPoint(pointIndex);
    if (point && point->State == state) return true;
    _logger.Warning("Point {pointIndex} is not in state {state}: no ad shown", pointIndex, static_cast<int>(state));
    return false;
}

// A false from the state check means no ad was shown and done is not called. After the ad's
// reward, done gets true even when the cleaning had ended by itself in the meantime.
bool CleaningLogicManager::SkipTimeForAd(int pointIndex, std::function<void(bool)> done) {
    if (!PointIn(pointIndex, CleaningPointState::Cleaning)) return false;
    return RewardedAd::Show(
        Definitions::Placements::PlacementConstants::CleaningSkipTime, _subscriptions,
        [this, pointIndex, done] {
            // The ad may end after the cleaning did: nothing is left to skip then.
            if (const auto* point = FindPoint(pointIndex); point && point->State == CleaningPointState::Cleaning) SkipTime(pointIndex);
            if (done) done(true);
        },
        [done] {
            if (done) done(false);
        });
}

// Unlike SkipTimeForAd, done reports whether the reward was really multiplied. The point is looked
// up again inside the callback because its state may have changed during the ad.
bool CleaningLogicManager::MultiplyCleaningRewardForAd(int pointIndex, int multiplier, std::function<void(bool)> done) {
    if (!PointIn(pointIndex, CleaningPointState::WaitingForReward)) return false;
    return RewardedAd::Show(
        Definitions::Placements::PlacementConstants::CleaningDoubleReward, _subscriptions,
        [this, pointIndex, multiplier, done] {
            // Collected meanwhile (another path): nothing is doubled, and the caller hears it.
            const auto* point = FindPoint(pointIndex);
            const bool waiting = point && point->State == CleaningPointState::WaitingForReward;
            if (waiting) MultiplyCleaningReward(pointIndex, multiplier);
            if (done) done(waiting);
        },
        [done] {
            if (done) done(false);
        });
}

// Only moves the deadline; the states change later, when the bot's timer runs
// HandleCleaningFinished. Raises for a point without a saved entry.
void CleaningLogicManager::SkipTime(int pointIndex) {
    auto& point = Point(pointIndex);
    // Finishes now, whatever was left (also a cleaning longer than a day).
    const auto now = Now();
    const auto target = SavedTime::ReadDateTime(point.TargetTime);
    // A target already reached is kept, while a missing or future one becomes the present. Either
    // way HandleCleaningFinished will see it as due.
    if (!target || *target > now) point.TargetTime = SavedTime::WriteDateTime(now);
    const int bot = GetBotByCleaningPoint(pointIndex);
    if (bot < 0) {
        _logger.Error("No bot assigned to skipping cleaning time point {pointIndex}", pointIndex);
    } else {
        const auto ends = SavedTime::ReadDateTime(point.TargetTime).value_or(now);
        _gameContext->TimersManager->SetTimer(BotTimerId(bot), Helpers::DateTimeExtensions::ToUnixMilliseconds(ends), true,
                                              false);
        // Does nothing if the callback from SendBot is still waiting; that one then serves the new
        // deadline.
        RegisterFinish(bot);
    }
    _saveTriggerManager->SaveData();
}

// At most one callback waits per bot. Without the flag, SendBot followed by SkipTime would
// register two for the same timer.
void CleaningLogicManager::RegisterFinish(int botIndex) {
    if (static_cast<size_t>(botIndex) >= _finishRegistered.size()) _finishRegistered.resize(static_cast<size_t>(botIndex) + 1);
    if (_finishRegistered[static_cast<size_t>(botIndex)]) return;
    _finishRegistered[static_cast<size_t>(botIndex)] = true;
    _timerProcessorAggregator->RegisterProcessor(
        BotTimerId(botIndex),
        [this, botIndex] {
            // Cleared before the handler runs, because a listener it notifies may send this bot
            // again, and that needs a fresh registration.
            _finishRegistered[static_cast<size_t>(botIndex)] = false;
            HandleCleaningFinished();
        },
        true);
}

// Goes through all the bots, not just the one whose timer fired, so several that are due finish
// together. The later callbacks of the others find them no longer cleaning and pass them over.
void CleaningLogicManager::HandleCleaningFinished() {
    auto& bots = Data().CleaningBots;
    const std::int64_t now = NowMs();
    for (size_t i = 0; i < bots.size(); ++i) {
        auto& bot = bots[i];
        if (bot.CleaningPointIndex < 0 || bot.State != CleaningBotState::Cleaning) continue;
        auto* point = FindPoint(bot.CleaningPointIndex);
        if (!point) continue;
        const auto target = SavedTime::ReadDateTime(point->TargetTime);
        // A target equal to the present counts as reached, and so does a missing one, which keeps
        // a bot from being stuck without a deadline.
        if (target && Helpers::DateTimeExtensions::ToUnixMilliseconds(*target) > now) continue;
        // Both states are set before either event, so listeners see the bot and its point in
        // agreement.
        point->State = CleaningPointState::WaitingForReward;
        bot.State = CleaningBotState::WaitingForReward;
        CleaningBotDataUpdated.Invoke(static_cast<int>(i));
        CleaningPointStateUpdated.Invoke(bot.CleaningPointIndex);
    }
    _saveTriggerManager->SaveData();
}

// The state check is what stops a reward from being paid twice: HandleRewardGet sets the point to
// clean, and a second call is then refused.
bool CleaningLogicManager::GetCleaningReward(int pointIndex) {
    auto* point = FindPoint(pointIndex);
    if (!point || point->State != CleaningPointState::WaitingForReward) {
        _logger.Warning("Point {pointIndex} has no reward waiting", pointIndex);
        return false;
    }
    _rewardsLogicManager->ApplyReward(point->RewardData.get(), RewardPlacement);
    HandleRewardGet(pointIndex);
    OnCleaningPointRewardCollected.Invoke(pointIndex);
    _saveTriggerManager->SaveData();
    return true;
}

void CleaningLogicManager::HandleRewardGet(int pointIndex) {
    auto& data = Data();
    Point(pointIndex).State = CleaningPointState::Clean;
    ++data.CleanedPointsTotalNumber;
    CleaningPointStateUpdated.Invoke(pointIndex);
    // The bot must be looked up before it is reset, since the link to the point is stored only in
    // the bot.
    const int bot = GetBotByCleaningPoint(pointIndex);
    if (bot >= 0) {
        // Resetting to the default value drops the point index and puts the bot back in the state
        // a newly added one starts in.
        data.CleaningBots[static_cast<size_t>(bot)] = CleaningBotData{};
        CleaningBotDataUpdated.Invoke(bot);
    }
    _saveTriggerManager->SaveData();
    // Restarts a chain that stopped for want of a clean point or at the dirty maximum.
    const auto* def = Def();
    if (!def) return;
    // With a maximum of 3, collecting one of three occupied points leaves 2, which equals 3 - 1,
    // so the chain restarts. One available point means there was none before this collection. In
    // other cases the appearance timer is left alone.
    if (GetAvailableCleaningPoints().size() == 1 || DirtyPointsCount() == def->DirtyPointsMaxCount - 1) {
        _gameContext->TimersManager->SetTimer(AppSystems::TimerConstants::CleaningPointAppear,
                                              NowMs() + RefreshMs(data.CreatedPointsTodayNumber), true, false);
        RegisterPointCreation();
    }
}

// Does not check the state itself; MultiplyCleaningRewardForAd does so before calling it.
void CleaningLogicManager::MultiplyCleaningReward(int pointIndex, int multiplier) {
    _rewardsLogic->MultiplyCleaningReward(multiplier, Point(pointIndex));
    _saveTriggerManager->SaveData();
}

void CleaningLogicManager::NavigateToCleaningFactoryUnlock() {
    _logger.Warning("No quest assistant in this session: no guidance to {upgradeId}",
                    std::string(Definitions::Upgrades::UpgradesConstants::CleaningFactoryUnlocked));
}

// Creates no new point: it gives the last dirty one in the table's order the tutorial's reward and
// duration. With no dirty point it raises before changing anything.
void CleaningLogicManager::CreateTutorialCleaningPoint(const Definitions::Rewards::IRewardDef& reward,
                                                       float cleaningSeconds) {
    auto& points = Data().CleaningPoints;
    int last = -1;
    for (const auto& [index, point] : points)
        if (point.State == CleaningPointState::Dirty) last = index;
    if (last < 0) throw platform::InvalidOperationException("Sequence contains no matching element");
    auto& point = points.at(last);
    point.RewardData = RewardsHelper::ConvertToRewardData(&reward);
    // The factor turns seconds into the time span's own units: 2.5 becomes 2500000. Working in
    // double keeps the product more exact than float would.
    point.TimeToClean = SavedTime::WriteTimeSpan(
        Helpers::TimeSpan(static_cast<Helpers::TimeSpan::rep>(static_cast<double>(cleaningSeconds) * 1e6)));
    CleaningPointStateUpdated.Invoke(last);
    OnTutorialPointGenerated.Invoke(last);
}

// With no appearance timer the first point is created at once; with one already set, the remaining
// wait is kept and only the callback is attached.
void CleaningLogicManager::HandleAppearanceReached() {
    if (!_gameContext->TimersManager->CheckTimerExists(AppSystems::TimerConstants::CleaningPointAppear)) CreatePoint();
    else RegisterPointCreation();
}

void CleaningLogicManager::RegisterPointCreation() {
    if (_pointCreationRegistered) return;  // the waiting callback reads the new target
    _pointCreationRegistered = true;
    _timerProcessorAggregator->RegisterProcessor(
        AppSystems::TimerConstants::CleaningPointAppear,
        [this] {
            // Must be cleared before CreatePoint, which registers the next wait at its end. With
            // the flag still set that call would return early and the chain would stop after one
            // point.
            _pointCreationRegistered = false;
            CreatePoint();
        },
        true);
}

// Waiting time from the row at the given index, held within the table: with 3 rows, index 5 reads
// row 2, and a RefreshTime of 10 gives 600000 ms. An empty table gives 0. Def() is not checked
// here, so callers must have done it.
std::int64_t CleaningLogicManager::RefreshMs(int index) const {
    const auto& table = Def()->DirtyPoints;
    if (table.empty()) return 0;
    const int last = static_cast<int>(table.size()) - 1;
    const int i = std::clamp(index, 0, last);
    return static_cast<std::int64_t>(table[static_cast<size_t>(i)].RefreshTime) * MsPerMinute;
}

void CleaningLogicManager::CreatePoint() {
    const auto* def = Def();
    if (!def) return;
    const auto available = GetAvailableCleaningPoints();
    // Returning here sets no timer and no callback, so the chain rests until HandleRewardGet
    // starts it again.
    if (available.empty() || DirtyPointsCount() >= def->DirtyPointsMaxCount) return;
    platform::IRandom& random = _random ? *_random : platform::Random::Shared();
    const int index = Helpers::RandomLinq::GetRandomElement(available, random);
    auto& data = Data();
    // Rolled before the point is touched, so a failed roll leaves its state and the daily count
    // unchanged.
    auto reward = _rewardsLogic->GetRandomCleaningReward(random);
    if (reward) {
        auto& point = Point(index);
        point.State = CleaningPointState::Dirty;
        point.RewardData = std::move(reward);
        // Reset to 0 and then raised, so the first point after a midnight passed in play has n =
        // 1. After a start on a new day Init has already set 1, and the first point gets n = 2.
        if (IsBeforeToday(LastPointCreationTime())) data.CreatedPointsTodayNumber = 0;
        const int n = ++data.CreatedPointsTodayNumber;
        data.LastPointCreationTime = SavedTime::WriteDateTime(Now());
        const auto& table = def->DirtyPoints;
        const int count = static_cast<int>(table.size());
        // The count starts at 1 and the rows at 0: n = 1 reads row 0, and with 3 rows n = 5 is
        // held to row 2. An empty table gives 0 minutes.
        const int minutes = count == 0 ? 0 : table[static_cast<size_t>(std::min(n, count) - 1)].TimeToClean;
        point.TimeToClean = SavedTime::WriteTimeSpan(std::chrono::minutes(minutes));
        CleaningPointStateUpdated.Invoke(index);
    } else {
        // Nothing to pay: the point stays clean and the chain goes on.
        _logger.Warning("No cleaning reward could be rolled: point {pointIndex} stays clean", index);
    }
    // Uses the count already raised, without subtracting 1: after the day's point n = 1 the
    // cleaning time came from row 0, but the wait for the next point comes from row 1.
    _gameContext->TimersManager->SetTimer(AppSystems::TimerConstants::CleaningPointAppear,
                                          NowMs() + RefreshMs(data.CreatedPointsTodayNumber), true, false);
    RegisterPointCreation();
}

// The concrete type of the bonus decides what happens; an unknown upgrade, one without a bonus or
// one of another kind is ignored.
void CleaningLogicManager::HandleUpgradeUnlocked(const std::string& upgradeId) {
    const auto& upgrades = _gameContext->Defs->Upgrades;
    if (!upgrades) return;
    const auto* upgrade = upgrades->Upgrades.TryGet(upgradeId);
    if (!upgrade || !upgrade->UpgradeBonus) return;
    const auto* bonus = upgrade->UpgradeBonus.get();
    if (dynamic_cast<const UB::UnlockCleaningFactoryUpgradeBonusDef*>(bonus)) {
        // Raised before the first robots are added, so listeners still see the old bot list; each
        // robot then announces itself through CleaningBotDataUpdated.
        CleaningFactoryUnlocked.Invoke();
        const int count = Def() ? Def()->RobotsInitialCount : 0;
        for (int i = 0; i < count; ++i) AddNewCleaningBot();
    } else if (auto* bots = dynamic_cast<const UB::UnlockCleaningBotUpgradeBonusDef*>(bonus)) {
        for (int i = 0; i < bots->BotsCount; ++i) AddNewCleaningBot();
    }
}

} // namespace Game
