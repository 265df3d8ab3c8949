/*
 * Keeps the player's boosters: how many are held, which are running and how long each has left,
 * all in the saved profile. An activation is first checked, then paid for from the held stock,
 * with currency or by watching an ad, and only then applied. Applying either puts a timed entry in
 * the ActivatedBoosters table or has an immediate effect, such as paying out currency. The
 * Countdown routine, started by Init, ages the entries and removes those that ran out, while the
 * multiplier and "is active" queries read the same table. Init must run first, since it injects
 * the collaborators the other methods use.
 */
#include "Game/Features/Boosters/BoostersLogicManager.h"

#include <algorithm>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Services/UiServices.h"
#include "AppSystems/Services/WorldViewServices.h"
#include "Base/Exceptions.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Currencies/Currencies.h"
#include "Game/Features/Rewards/RewardedAd.h"
#include "Game/GameLevel/OptionalServices.h"
#include "Game/GameLevel/SavedLookup.h"

namespace Game {

namespace Bonus = Definitions::Boosters::BoosterBonusDef;

// Injection comes first because Data() already needs the injected context.
void BoostersLogicManager::Init() {
    AppSystems::DependencyScope::Inject(*this);
    auto& counts = Data().Boosters;
    // Gives each defined booster an entry in the counts table. try_emplace leaves existing entries
    // alone, so saved counts survive and only boosters new to this profile start with a default
    // one.
    if (const auto& holder = _gameContext->Defs->Boosters)
        for (const auto& [id, def] : holder->Boosters) counts.try_emplace(id);
    _processAggregator->RegisterCoroutine(Countdown(), 0);
}

BoostersData& BoostersLogicManager::Data() const { return _gameContext->GameData->Boosters; }

const Definitions::Boosters::BoosterDef& BoostersLogicManager::Def(const std::string& boosterId) const {
    return _gameContext->Defs->GetBooster(boosterId);
}

// Turns a definition without a bonus into an exception naming the booster, so callers can use the
// reference without a null check.
const BoostersLogicManager::IBoosterBonusDef& BoostersLogicManager::BonusOf(const std::string& boosterId) const {
    const auto& bonus = Def(boosterId).Bonus;
    if (!bonus) throw platform::NullReferenceException("Booster " + boosterId + " has no bonus");
    return *bonus;
}

int BoostersLogicManager::GetBoostersCount(const std::string& boosterId) const {
    return GetSavedEntry(Data().Boosters, boosterId).Count;
}

// The event is raised after the count has changed, so listeners that ask for the count get the new
// one.
void BoostersLogicManager::AddBooster(const std::string& boosterId, int count) {
    GetSavedEntry(Data().Boosters, boosterId).Count += count;
    OnBoosterAdded.Invoke(boosterId);
    _saveTriggerManager->SaveData();
}

bool BoostersLogicManager::CheckIsBoosterActive(const std::string& boosterId) const {
    return Data().ActivatedBoosters.contains(boosterId);
}

// Gives 0 for a booster that isn't running. An entry that has just run out can also read zero or
// slightly below until Countdown removes it, and CheckIsBoosterActive still says true for it
// during that time.
float BoostersLogicManager::GetBoosterTimeLeft(const std::string& boosterId) const {
    const auto& active = Data().ActivatedBoosters;
    auto it = active.find(boosterId);
    return it == active.end() ? 0.0f : it->second->TimeLeftSeconds;
}

bool BoostersLogicManager::CheckCanActivateBoosterForAds(const std::string& boosterId) const {
    return Def(boosterId).CanActivateForAds;
}

// Looks ids up without requiring an entry, so an unknown id simply counts as none held. An empty
// list gives false.
bool BoostersLogicManager::AnyBoosterAvailable(const std::vector<std::string>& boosterIds) const {
    const auto& counts = Data().Boosters;
    return std::any_of(boosterIds.begin(), boosterIds.end(), [&](const std::string& id) {
        auto it = counts.find(id);
        return it != counts.end() && it->second.Count > 0;
    });
}

// Must be called before charging, so that a booster that can't start costs nothing. Craft speed,
// all-points and soft boosters can always start; a time skip needs both of the session services
// that StartTimeSkip will use.
bool BoostersLogicManager::CheckActivation(const std::string& boosterId) const {
    return Helpers::Visit(
        BonusOf(boosterId).Kind(),
        [](const Helpers::OneOf<Bonus::CraftSpeedBoosterBonusDef, Bonus::AllMiningPointsStatsBoosterBonusDef,
                                Bonus::SoftBoosterBonusDef> auto&) { return true; },
        [&](const Bonus::TimeSkipBoosterBonusDef&) {
            if (TryResolveInGame<AppSystems::IViewBuilderService>() && TryResolveInGame<AppSystems::ITimeSkipEffect>())
                return true;
            _logger.Warning("Time skip {boosterId} can't be shown: no views in the session", boosterId);
            return false;
        },
        // The one-point booster goes through ActivateMiningPointStatsBooster.
        [](const Bonus::MiningPointStatsBoosterBonusDef&) -> bool {
            // The explicit bool return type is needed because a lambda that only throws would
            // otherwise be deduced as returning void, unlike the other branches.
            throw platform::ArgumentOutOfRangeException("Specified argument was out of the range of valid values.");
        });
}

// Reports refusal by exception instead of a return value, so callers may go on to charge as soon
// as it returns.
void BoostersLogicManager::CheckMiningPointActivation(const std::string& boosterId,
                                                      const std::string& miningPointId) const {
    if (!Helpers::As<Bonus::MiningPointStatsBoosterBonusDef>(BonusOf(boosterId).Kind()))
        throw platform::ArgumentOutOfRangeException("Specified argument was out of the range of valid values.");
    // The result is not used; only the lookup itself matters here.
    _gameContext->Defs->GetMiningPoint(miningPointId);
    // A one-point booster can't be restarted while it runs, because the new entry would replace
    // the old one together with the point it was working on.
    if (CheckIsBoosterActive(boosterId))
        throw platform::ArgumentException("An item with the same key has already been added. Key: " + boosterId);
}

// The held stock goes before currency: with 2 held, one is taken and nothing is spent; with 0
// held, the price is charged and false means it could not be paid. The ad path takes neither.
bool BoostersLogicManager::TryChargeForBooster(const std::string& boosterId, bool forAds) {
    const auto& def = Def(boosterId);
    if (forAds) return def.CanActivateForAds;
    BoosterData& held = GetSavedEntry(Data().Boosters, boosterId);
    if (held.Count > 0) {
        held.Count -= 1;
        return true;
    }
    return _currencyLogicManager->TrySpend(def.Price, boosterId, Placement);
}

bool BoostersLogicManager::ActivateBooster(const std::string& boosterId) {
    // The short-circuit keeps the order: a failed check returns before any charge is attempted.
    if (!CheckActivation(boosterId) || !TryChargeForBooster(boosterId, false)) return false;
    Apply(boosterId);
    return true;
}

bool BoostersLogicManager::ActivateMiningPointStatsBooster(const std::string& boosterId,
                                                           const std::string& miningPointId) {
    CheckMiningPointActivation(boosterId, miningPointId);
    if (!TryChargeForBooster(boosterId, false)) return false;
    ApplyOnMiningPoint(boosterId, miningPointId);
    return true;
}

bool BoostersLogicManager::ActivateBoosterForAd(const std::string& boosterId) {
    if (!CheckActivation(boosterId) || !CheckCanActivateBoosterForAds(boosterId)) return false;
    // The booster starts only in the callback, so the result returned here says nothing about it
    // being active yet. The id is copied into the lambda because the caller's string may be gone
    // by then.
    return RewardedAd::Show(Placement, _processAggregator, [this, boosterId] {
        // Checked again: the table may have changed while the ad played.
        if (CheckActivation(boosterId)) Apply(boosterId);
    });
}

bool BoostersLogicManager::ActivateMiningPointStatsBoosterForAd(const std::string& boosterId,
                                                                const std::string& miningPointId) {
    CheckMiningPointActivation(boosterId, miningPointId);
    if (!CheckCanActivateBoosterForAds(boosterId)) return false;
    return RewardedAd::Show(Placement, _processAggregator, [this, boosterId, miningPointId] {
        // Repeats the check made before the ad, since a booster started in the meantime would
        // otherwise be overwritten, along with its mining point.
        if (CheckIsBoosterActive(boosterId)) {
            _logger.Warning("Booster {boosterId} started while its ad played; the ad's activation is dropped", boosterId);
            return;
        }
        ApplyOnMiningPoint(boosterId, miningPointId);
    });
}

// Expects the checks and payment to be done already. Listeners are told and the profile is saved
// after the effect has been applied, except that a time skip's animation has only been started by
// then.
void BoostersLogicManager::Apply(const std::string& boosterId) {
    auto& active = Data().ActivatedBoosters;
    // Time is not added up: a 60-second booster with 20 seconds left goes back to 60, not to 80.
    const auto runFor = [&](float duration) {
        // A running booster restarts at its full duration, keeping its place in the table.
        auto it = active.find(boosterId);
        if (it == active.end()) {
            auto entry = std::make_shared<TimeActivatedBoosterData>();
            entry->TimeLeftSeconds = duration;
            active.insert_or_assign(boosterId, entry);
        } else {
            it->second->TimeLeftSeconds = duration;
        }
    };
    Helpers::Visit(
        BonusOf(boosterId).Kind(), [&](const Bonus::CraftSpeedBoosterBonusDef& craft) { runFor(craft.DurationSeconds); },
        [&](const Bonus::AllMiningPointsStatsBoosterBonusDef& all) { runFor(all.DurationSeconds); },
        [&](const Bonus::TimeSkipBoosterBonusDef&) { StartTimeSkip(boosterId); },
        [&](const Bonus::SoftBoosterBonusDef& soft) {
            _currencyLogicManager->Add(Currencies::Soft, GetSoftBoosterReward(soft), Placement);
        },
        // Refused by CheckActivation: it runs on one point through ApplyOnMiningPoint.
        [](const Bonus::MiningPointStatsBoosterBonusDef&) {});
    OnBoosterUsed.Invoke(boosterId);
    _saveTriggerManager->SaveData();
}

// Stores a special kind of entry that also carries the point's id. The multiplier and activity
// queries recognise it by that type, so a plain timed entry would have no effect on the point.
void BoostersLogicManager::ApplyOnMiningPoint(const std::string& boosterId, const std::string& miningPointId) {
    const auto* onPoint = Helpers::As<Bonus::MiningPointStatsBoosterBonusDef>(BonusOf(boosterId).Kind());
    if (!onPoint) throw platform::ArgumentOutOfRangeException("Specified argument was out of the range of valid values.");
    const auto& bonus = *onPoint;
    auto entry = std::make_shared<MiningPointStatsActivatedBoosterData>();
    entry->MiningPointId = miningPointId;
    entry->TimeLeftSeconds = bonus.DurationSeconds;
    Data().ActivatedBoosters.insert_or_assign(boosterId, entry);
    OnBoosterUsed.Invoke(boosterId);
    _saveTriggerManager->SaveData();
}

// Uses both services without a null check, relying on CheckActivation having just found them.
void BoostersLogicManager::StartTimeSkip(const std::string& boosterId) {
    auto views = TryResolveInGame<AppSystems::IViewBuilderService>();
    auto effect = TryResolveInGame<AppSystems::ITimeSkipEffect>();
    // Input is blocked before the effect starts and released in its callback, just before the time
    // skip view is shown.
    views->ShowHardTutorialInputBlocker();
    // The callback holds only a weak reference, so it doesn't keep the views alive after the
    // session ends; if they are gone it does nothing.
    std::weak_ptr<AppSystems::IViewBuilderService> weakViews = views;
    effect->PlayEffect([weakViews, boosterId] {
        if (auto v = weakViews.lock()) {
            v->CloseHardTutorialInputBlocker();
            v->ShowTimeSkip(boosterId);
        }
    });
}

// Pays a percentage of the soft currency recorded as spent, not of the current balance: 50 percent
// of 1000 spent gives 500. The factor is rounded to float before it is widened, so 10 percent of
// 1000 comes out a tiny bit above 100.
double BoostersLogicManager::GetSoftBoosterReward(const Bonus::SoftBoosterBonusDef& bonus) const {
    const float factor = static_cast<float>(bonus.NetWorthPercentage) / 100.0f;
    return _gameContext->GameData->Statistics.SoftSpend * static_cast<double>(factor);
}

float BoostersLogicManager::GetMiningPointStatMultiplier(const std::string& miningPointId,
                                                         Definitions::Enums::MiningPointStat stat) const {
    // Two passes are needed because the first assigns and the second multiplies. In a single pass,
    // a one-point entry standing later in the table would wipe out percentages already applied.
    // With a one-point factor of 3 and 50 percent from an all-points booster, the result is 3 *
    // 1.5 = 4.5.
    float m = 1.0f;
    const auto& active = Data().ActivatedBoosters;
    // The one-point factor replaces (the last in table order wins); all three stats take it.
    for (const auto& [id, entry] : active) {
        auto* onPoint = dynamic_cast<const MiningPointStatsActivatedBoosterData*>(entry.get());
        if (!onPoint || onPoint->MiningPointId != miningPointId) continue;
        if (auto* bonus = Helpers::As<Bonus::MiningPointStatsBoosterBonusDef>(BonusOf(id).Kind()))
            m = static_cast<float>(bonus->BoostMultiplier);
    }
    for (const auto& [id, entry] : active) {
        auto* all = Helpers::As<Bonus::AllMiningPointsStatsBoosterBonusDef>(BonusOf(id).Kind());
        if (!all) continue;
        // An all-points booster may list only some stats; for one it doesn't list, the multiplier
        // stays as it is.
        if (const float* percent = all->BoostStats.TryGet(stat)) m = m * (1.0f + *percent / 100.0f);
    }
    return m;
}

// The first craft speed booster in table order decides and others are not combined with it. With
// none running the factor is 1, which leaves the speed unchanged.
float BoostersLogicManager::GetCraftSpeedMultiplier() const {
    for (const auto& [id, entry] : Data().ActivatedBoosters)
        if (auto* craft = Helpers::As<Bonus::CraftSpeedBoosterBonusDef>(BonusOf(id).Kind()))
            return static_cast<float>(craft->BoostMultiplier);
    return 1.0f;
}

bool BoostersLogicManager::IsAnyMiningPointStatsBoosterActive() const {
    const auto& active = Data().ActivatedBoosters;
    return std::any_of(active.begin(), active.end(), [this](const auto& e) {
        return Helpers::As<Bonus::AllMiningPointsStatsBoosterBonusDef>(BonusOf(e.first).Kind()) != nullptr;
    });
}

// Tests both the saved entry's type and the definition's bonus kind, the same two conditions the
// multiplier uses, so this doesn't report a booster that has no effect.
bool BoostersLogicManager::IsMiningPointStatsBoosterActive(const std::string& miningPointId) const {
    const auto& active = Data().ActivatedBoosters;
    return std::any_of(active.begin(), active.end(), [&](const auto& e) {
        auto* onPoint = dynamic_cast<const MiningPointStatsActivatedBoosterData*>(e.second.get());
        return onPoint && onPoint->MiningPointId == miningPointId &&
               Helpers::As<Bonus::MiningPointStatsBoosterBonusDef>(BonusOf(e.first).Kind()) != nullptr;
    });
}

bool BoostersLogicManager::IsCraftSpeedBoosterActive() const {
    const auto& active = Data().ActivatedBoosters;
    return std::any_of(active.begin(), active.end(), [this](const auto& e) {
        return Helpers::As<Bonus::CraftSpeedBoosterBonusDef>(BonusOf(e.first).Kind()) != nullptr;
    });
}

// The one closest to expiry comes first; boosters with equal time keep their table order because
// the sort is stable.
std::vector<std::pair<std::string, float>> BoostersLogicManager::GetActiveBoostersWithTimeLeftOrdered() const {
    std::vector<std::pair<std::string, float>> list;
    for (const auto& [id, entry] : Data().ActivatedBoosters) list.emplace_back(id, entry->TimeLeftSeconds);
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return list;
}

// The expiry event is raised only when an entry was really removed, so an inactive id has no
// effect.
void BoostersLogicManager::ForceRemoveActiveBooster(const std::string& boosterId) {
    if (Data().ActivatedBoosters.erase(boosterId)) OnBoosterExpired.Invoke(boosterId);
}

// Only lowers the clocks, possibly below zero: 5 seconds left minus 10 gives -5. Removal and the
// expiry event are left to the next pass of Countdown.
void BoostersLogicManager::ForceSubtractTimeActiveBoosters(float seconds) {
    for (auto& [id, entry] : Data().ActivatedBoosters) entry->TimeLeftSeconds -= seconds;
}

// The ids are copied first because clearing the table loses them, and the events come after
// clearing, so listeners find no booster active. The held counts are not changed.
void BoostersLogicManager::CheatResetBoosters() {
    std::vector<std::string> ids;
    for (const auto& [id, entry] : Data().ActivatedBoosters) ids.push_back(id);
    Data().ActivatedBoosters.clear();
    for (const auto& id : ids) OnBoosterExpired.Invoke(id);
}

Core::Client::Routine BoostersLogicManager::Countdown() {
    while (true) {
        // Read again on each pass, as the frame time varies.
        const float deltaTime = _coroutineManager->TimeProvider()->deltaTime();
        auto& active = Data().ActivatedBoosters;
        for (auto& [id, entry] : active) {
            // Tested before subtracting, so an entry that runs out now goes on the next pass: with
            // 0.01 left and a frame of 0.02 it drops to -0.01, and only the following pass
            // collects it.
            if (entry->TimeLeftSeconds <= 0) _expired.push_back(id);
            else entry->TimeLeftSeconds -= deltaTime;
        }
        if (!_expired.empty()) {
            // Erasing waits until the loop above is over, since removing an entry while walking
            // the table would upset the iteration. All expired entries are gone before the first
            // event, so listeners see the final table.
            for (const auto& id : _expired) active.erase(id);
            for (const auto& id : _expired) OnBoosterExpired.Invoke(id);
            _expired.clear();
        }
        // Hands control back until the next pass; without it this endless loop would never return.
        co_yield nullptr;
    }
}

} // namespace Game
