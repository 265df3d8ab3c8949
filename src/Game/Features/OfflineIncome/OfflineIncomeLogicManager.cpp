/*
 * Replays a span of time as production: the span is cut where boosters and double production run
 * out, each piece runs through ProductionFastForward with the effects then in force, and the
 * amounts moved are added to the caller's delta. The span is either the capped time since the
 * saved stamp or a time skip starting now. The _awayPaid flag guards the stamp, so that ordinary
 * saves move it only after the time away has been applied.
 */
#include "Game/Features/OfflineIncome/OfflineIncomeLogicManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Definitions/DefinitionsHolder.h"

namespace Game {

namespace {

// The relative bound is always below the magnitude itself, so the absolute one decides: only zero
// and values under about 1.1e-44 pass, while 0.001 does not.
bool IsZeroWithinSinglePrecision(float remaining) {
    const float magnitude = std::fabs(remaining);
    return magnitude < std::max(magnitude * 0.000001f, 8 * std::numeric_limits<float>::denorm_min());
}

// The stock as a segment moves it, by resource index. Nothing is applied for an amount
// of zero, so no listener hears of one.
class SegmentStock final : public ProductionFastForward::IStock {
public:
    // The ids and the moved amounts share one index and must have the same size.
    SegmentStock(ProductionResourcesLogicManager& stock, const std::vector<std::string>& ids, std::vector<double>& moved)
        : _stock(stock), _ids(ids), _moved(moved) {}

    // Moved amounts are signed: adding 10 and spending 4 leaves 6.
    void Add(int resource, double amount) override {
        if (amount == 0) return;
        const auto i = static_cast<size_t>(resource);
        _stock.Add(_ids[i], amount);
        _moved[i] += amount;
    }
    void Spend(int resource, double amount) override {
        if (amount == 0) return;
        const auto i = static_cast<size_t>(resource);
        _stock.Spend(_ids[i], amount);
        _moved[i] -= amount;
    }
    // Reads the live stock, so a run sees what its own earlier calls changed.
    double Count(int resource) override { return _stock.GetValue(_ids[static_cast<size_t>(resource)]); }

private:
    ProductionResourcesLogicManager& _stock;
    const std::vector<std::string>& _ids;
    std::vector<double>& _moved;
};

} // namespace

void OfflineIncomeLogicManager::Init() {
    AppSystems::DependencyScope::Inject(*this);
    _fastForward = std::make_unique<ProductionFastForward>(*_miningPoints, *_craft, *_gameContext->Defs);
    // Until the time away is applied, a save must leave the stamp alone; moving it to now would
    // wipe out the span still to be paid.
    _awayPaid = false;
    _saveTriggerManager->OnSaving.Subscribe(this, &OfflineIncomeLogicManager::StampWithSave);
}

void OfflineIncomeLogicManager::Uninit() {
    if (_saveTriggerManager) _saveTriggerManager->OnSaving.Unsubscribe(this, &OfflineIncomeLogicManager::StampWithSave);
}

OfflineIncomeData& OfflineIncomeLogicManager::Data() const { return _gameContext->GameData->OfflineIncome; }

std::int64_t OfflineIncomeLogicManager::Now() const { return _gameContext->TimeManager->TimestampMs(); }

// Without common definitions the limit is 0, and a negative limit counts as 0, which also keeps
// the clamp in GetOfflineIncomeTimeMs valid.
std::int64_t OfflineIncomeLogicManager::GetMaxOfflineIncomeTimeMs() const {
    const auto& common = _gameContext->Defs->Common;
    if (!common) return 0;
    const auto& def = common->OfflineIncome;
    const std::int64_t seconds = _permanentOffers->IncreasedOfflineIncomePurchased()
                                     ? def.IncreasedOfflineIncomeTimeLimitSeconds
                                     : def.OfflineIncomeTimeLimitSeconds;
    return std::max<std::int64_t>(seconds, 0) * 1000;
}

// A clock set back gives 0. A stamp of 0 would give the full limit, so CheckIfOfflineIncomeIsReady
// has to rule that case out first.
std::int64_t OfflineIncomeLogicManager::GetOfflineIncomeTimeMs() const {
    const std::int64_t away = Now() - Data().LastActiveTime;
    return std::clamp<std::int64_t>(away, 0, GetMaxOfflineIncomeTimeMs());
}

bool OfflineIncomeLogicManager::CheckIfOfflineIncomeIsReady() const {
    if (Data().LastActiveTime == 0) return false;
    const auto& common = _gameContext->Defs->Common;
    const std::int64_t minimum = common ? std::int64_t{common->OfflineIncome.MinTimeForOfflineIncomeSeconds} * 1000 : 0;
    // Strictly more than the minimum: with 60 seconds, 60000 ms away is not enough and 60001 is.
    return minimum < Now() - Data().LastActiveTime;
}

void OfflineIncomeLogicManager::Stamp() {
    // A clock set back never moves the stamp back: the span it gave back would be paid again.
    auto& stamp = Data().LastActiveTime;
    stamp = std::max(stamp, Now());
}

void OfflineIncomeLogicManager::StampWithSave() {
    if (_awayPaid) Stamp();
}

void OfflineIncomeLogicManager::SaveLastActiveTime() {
    Stamp();
    // From here on saves leave the stamp in place, so the next span counts from this moment.
    _awayPaid = false;
    _saveTriggerManager->SaveData();
}

void OfflineIncomeLogicManager::ApplyCurrentOfflineIncome(ResourcesDelta& delta) {
    const float seconds = static_cast<float>(GetOfflineIncomeTimeMs()) / 1000.0f;
    // The span and the start are read before Stamp moves LastActiveTime; stamping first would
    // shrink the span to nothing.
    SimulateOfflineIncome(Data().LastActiveTime, seconds, delta);
    Stamp();
    _awayPaid = true;
    _saveTriggerManager->SaveData();
}

void OfflineIncomeLogicManager::SimulateTimeSkip(float seconds, ResourcesDelta& delta) {
    SimulateOfflineIncome(Now(), seconds, delta);
    // Boosters are already shortened inside SimulateOfflineIncome, so only these two remain to be
    // moved on by the skipped time.
    _doubleProduction->ForceSubtractTimeActiveDoubleProduction(seconds);
    _passiveIncome->ForceSubtractTimeActivePassiveIncome(seconds);
}

void OfflineIncomeLogicManager::SimulateOfflineIncome(std::int64_t startTimestampMs, float seconds,
                                                      ResourcesDelta& delta) {
    _lastPassCount = 0;
    // Ids resolved once: the segments work by index.
    _fastForward->Resolve();
    const auto& ids = _fastForward->ResourceIds();
    _deltaEntries.resize(ids.size());
    _byId.resize(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        // Existing totals are kept, so one delta can collect several simulations. The stored
        // pointers lead into the caller's map: its values must stay put while later ids are
        // inserted, and the pointers are meant for this call only.
        _deltaEntries[i] = &delta.try_emplace(ids[i], 0.0).first->second;
        _byId[i] = static_cast<int>(i);
    }
    // Holds indices ordered by id: for wood, coal, iron it becomes 1, 2, 0.
    std::sort(_byId.begin(), _byId.end(), [&ids](int a, int b) {
        return ids[static_cast<size_t>(a)] < ids[static_cast<size_t>(b)];
    });
    // A span that is not a positive number (a clock set back) simulates nothing.
    const float period = seconds > 0 ? seconds : 0.0f;

    auto& actions = _actions;
    actions.clear();
    for (const auto& [boosterId, timeLeft] : _boosters->GetActiveBoostersWithTimeLeftOrdered())
        actions.push_back({timeLeft, boosterId});
    // Converted to seconds to be comparable with the period. The entry's empty booster id marks it
    // as double production in the loop below.
    const float doubleLeft = _doubleProduction->GetTimeMsTillEndFromTime(startTimestampMs) / 1000.0f;
    if (doubleLeft > 0) {
        actions.push_back({doubleLeft, {}});
        _doubleProduction->SimulationForceSetBonusActiveState(true);
    }
    std::stable_sort(actions.begin(), actions.end(),
                     [](const OfflineIncomeAction& a, const OfflineIncomeAction& b) { return a.TimeToAction < b.TimeToAction; });

    // With a period of 100, a booster ending at 30 and double production at 70, the pieces are 30
    // with both, 40 with double production alone and 30 with neither. With a period of 50 the
    // second piece is cut to 20 and the loop stops there.
    float remaining = period;
    float previous = 0;
    for (const auto& action : actions) {
        // An effect that already ran out ends at the start: no segment of negative length.
        const float segment = std::max(action.TimeToAction - previous, 0.0f);
        previous = std::max(previous, action.TimeToAction);
        const float step = std::min(remaining, segment);
        SimulateOfflineTimeResourcesAndClamp(step);
        remaining -= step;
        // Leaves before the effect is ended, so one that outlasts the span is not switched off by
        // the loop.
        if (remaining <= 0 || IsZeroWithinSinglePrecision(remaining)) break;
        if (action.BoosterId.empty()) _doubleProduction->SimulationForceSetBonusActiveState(false);
        else _boosters->ForceRemoveActiveBooster(action.BoosterId);
    }
    // The stretch after the last effect ended, or the whole period when there were no effects.
    if (remaining > 0) SimulateOfflineTimeResourcesAndClamp(remaining);

    // Comes after the pieces, which need the boosters still active while they run.
    _boosters->ForceSubtractTimeActiveBoosters(period);
    _doubleProduction->SimulationRemoveForceSetActive();
    // The points' cached stats may have been taken while double production was forced.
    for (const auto& [pointId, point] : _miningPoints->UnlockedMiningPoints()) point->RecalculateCachedValues();
}

void OfflineIncomeLogicManager::SimulateOfflineTimeResourcesAndClamp(double seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative lengths.
    if (!(seconds > 0)) return;
    const auto& ids = _fastForward->ResourceIds();
    // Zeroed for each piece, since its sums are added to the delta below; leftovers would be
    // counted twice.
    _segment.assign(ids.size(), 0.0);
    SegmentStock stock(*_productionResources, ids, _segment);
    _fastForward->SimulateResolved(seconds, stock);
    _lastPassCount += _fastForward->LastPassCount();
    // In id order, as the stock's listeners have always heard of the clamps.
    for (const int r : _byId) {
        const auto i = static_cast<size_t>(r);
        // These two act on the stock directly and bypass the segment's bookkeeping, so what they
        // change does not show in the delta.
        _productionResources->ClampZero(ids[i]);
        _productionResources->CeilFraction(ids[i]);
        *_deltaEntries[i] += _segment[i];
    }
}

// Runs on the caller's callbacks, with no clamping and no delta. The pass count is added to the
// running total, which only SimulateOfflineIncome resets here.
void OfflineIncomeLogicManager::SimulateTimeResources(double seconds, const ProductionFastForward::AddResourceAction& add,
                                                      const ProductionFastForward::SpendResourceAction& spend,
                                                      const ProductionFastForward::GetResourceCount& count) {
    _fastForward->SimulateTimeResources(seconds, add, spend, count);
    _lastPassCount += _fastForward->LastPassCount();
}

} // namespace Game
