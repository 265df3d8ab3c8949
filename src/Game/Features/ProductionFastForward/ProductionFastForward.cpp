/*
 * Simulates a span of production in a few large steps instead of many small ticks. Resolve binds
 * the unlocked mining points and the active craft slots to resource indices, SimulateResolved
 * fills in their current rates, and Run moves the stock. Between two shortages all rates are
 * constant, so Run jumps from one shortage to the next and slows the consumers of the resource
 * that ran out. The tables, the flows and the stock interface all use the same index, a resource's
 * position in the definitions. The flows and buffers are kept between simulations and refilled in
 * place.
 */
#include "Game/Features/ProductionFastForward/ProductionFastForward.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Base/Exceptions.h"
#include "Game/Features/Craft/CraftLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"

namespace Game {

// Returns the first match, which is the full rate because Resolve leaves one entry per ingredient;
// a resource the slot does not use gives 0.
double SlotSimulationProperties::DepletionOf(int resourceIndex) const {
    for (const auto& [index, rate] : ResourcesDepletionPerSecond)
        if (index == resourceIndex) return rate;
    return 0;
}

ProductionFastForward::ProductionFastForward(MiningPointsLogicManager& miningPoints, CraftLogicManager& craft,
                                             const Definitions::DefinitionsHolder& defs)
    : _miningPoints(miningPoints), _craft(craft), _defs(defs) {}

// Gives -1 for an id that is not defined; callers must test for it before using the result as an
// index.
int ProductionFastForward::IndexOf(const std::string& resourceId) const {
    const auto& resources = _defs.Resources->Resources;
    auto it = resources.find(resourceId);
    return it == resources.end() ? -1 : static_cast<int>(it - resources.begin());
}

// Must run again whenever points, slots or recipes change, because the sources keep raw pointers
// to them. Rates are not read here: they stay 0 until SimulateResolved fills them in.
void ProductionFastForward::Resolve() {
    auto& ids = _flows.ResourceIds;
    // Without definitions the lists are emptied, so no pointer from an earlier call stays behind.
    if (!_defs.Resources) {
        ids.clear();
        _points.clear();
        _slots.clear();
        _flows.Slots.clear();
        return;
    }
    const auto& resources = _defs.Resources->Resources;
    // Assigned in place: the strings keep their storage from one simulation to the next.
    ids.resize(resources.size());
    size_t r = 0;
    for (const auto& [id, def] : resources) ids[r++] = id;

    // The points' income counts only raw resources; a point of anything else is a fault
    // of the design data, reported as the income table's lookup reports it.
    const auto& unlocked = _miningPoints.UnlockedMiningPoints();
    _points.resize(unlocked.size());
    for (size_t p = 0; p < unlocked.size(); ++p) {
        PointSource& source = _points[p];
        source.Point = unlocked[p].second.get();
        source.Indices.clear();
        const auto& priced = source.Point->GetProductionResourcesIds();
        for (size_t k = 0; k < priced.size(); ++k) {
            const int i = IndexOf(priced[k]);
            if (i < 0 || resources.begin()[i].second.ResourceType != Definitions::Resources::ProductionResourceType::Raw)
                throw platform::KeyNotFoundException("The given key '" + priced[k] +
                                                     "' was not present in the dictionary.");
            // A resource listed twice counts once, at its last rate.
            for (int& earlier : source.Indices)
                if (earlier == i) earlier = -1;
            // The list keeps one entry per listed id, because the income callback looks it up by
            // position. A repeat therefore blanks the earlier entry instead of removing it: with A
            // at 0 and B at 1, the ids A, B, A give -1, 1, 0.
            source.Indices.push_back(i);
        }
    }

    // Counts the slots taken so far and is the shared index of _slots and _flows.Slots, which must
    // stay in step. Existing entries are overwritten and new ones appended only when the lists are
    // too short.
    size_t count = 0;
    for (const auto& [unitId, unit] : _craft.CraftUnits()) {
        for (const auto& slot : unit->Slots()) {
            if (!slot->HasActiveRecipe() || !slot->CurrentRecipe()) continue;
            const auto* recipe = slot->CurrentRecipe();
            if (_slots.size() == count) _slots.push_back({});
            SlotSource& source = _slots[count];
            source.Slot = slot.get();
            // By ingredient id, one entry per id (the last one listed), as the slot's
            // rate table gives them.
            auto& ingredients = source.Ingredients;
            ingredients.clear();
            for (const auto& ingredient : recipe->Ingredients) ingredients.push_back(&ingredient);
            // Insertion sort: stable, and a handful of entries need no buffer.
            for (size_t a = 1; a < ingredients.size(); ++a)
                for (size_t b = a; b > 0 && ingredients[b]->ResourceId < ingredients[b - 1]->ResourceId; --b)
                    std::swap(ingredients[b], ingredients[b - 1]);
            // Compacts in place. For ids a, a, b the first a is passed over because its successor
            // has the same id, leaving the second a and b. Ids without a definition are dropped
            // too. The write position never overtakes the read position, so no unread entry is
            // lost.
            auto kept = ingredients.begin();
            for (auto it = ingredients.begin(); it != ingredients.end(); ++it) {
                if (std::next(it) != ingredients.end() && (*std::next(it))->ResourceId == (*it)->ResourceId) continue;
                if (IndexOf((*it)->ResourceId) >= 0) *kept++ = *it;
            }
            ingredients.erase(kept, ingredients.end());

            const int output = IndexOf(recipe->OutputResourceId);
            if (_flows.Slots.size() == count) _flows.Slots.emplace_back(recipe, output, 0.0, std::vector<std::pair<int, double>>{});
            SlotSimulationProperties& flow = _flows.Slots[count];
            flow.RecipeDef = recipe;
            flow.OutputIndex = output;
            flow.ResourcesDepletionPerSecond.clear();
            // Same order as the ingredient list, since SimulateResolved fills the rates by
            // position. The undefined ids are already gone, so each index here can be used without
            // a check.
            for (const auto* ingredient : ingredients) flow.ResourcesDepletionPerSecond.emplace_back(IndexOf(ingredient->ResourceId), 0.0);
            ++count;
        }
    }
    // Cuts off what a longer earlier call left behind; those entries would otherwise be simulated
    // with stale pointers.
    _slots.resize(count);
    _flows.Slots.erase(_flows.Slots.begin() + static_cast<std::ptrdiff_t>(count), _flows.Slots.end());
}

void ProductionFastForward::SimulateResolved(double time, IStock& stock) {
    _lastPassCount = 0;
    // Written as a negation so that NaN is turned away along with zero and negative spans.
    if (!(time > 0) || !_defs.Resources) return;

    // The stats once per point, for its store and for its deliveries alike.
    _flows.Income.assign(_flows.ResourceIds.size(), 0.0);
    for (const PointSource& source : _points) {
        const MiningPointLogic::Stats stats = source.Point->GetStats();
        source.Point->GenerateResourcesForTimeNoDelivery(time, stats);
        source.Point->ForEachResourceIncomePerSecond(stats, [&](size_t k, double rate) {
            // Points that yield the same resource add up; -1 marks a repeated id that must not
            // count.
            if (const int i = source.Indices[k]; i >= 0) _flows.Income[static_cast<size_t>(i)] += rate;
        });
    }

    for (size_t s = 0; s < _slots.size(); ++s) {
        const SlotSource& source = _slots[s];
        SlotSimulationProperties& flow = _flows.Slots[s];
        flow.ProductionPerSecond = static_cast<double>(source.Slot->GetResourceOutputPerSecond());
        // Run leaves its reduced multipliers in the flows, so each simulation has to start again
        // at full speed.
        flow.SimulationMultiplier = 1;
        for (size_t j = 0; j < source.Ingredients.size(); ++j)
            flow.ResourcesDepletionPerSecond[j].second =
                static_cast<double>(source.Slot->GetResourceDepletionPerSecond(*source.Ingredients[j]));
    }
    _lastPassCount = Run(time, _flows, stock, _buffers);
}

namespace {

// The string-keyed callbacks over the flows' ids.
class CallbackStock final : public ProductionFastForward::IStock {
public:
    // Holds references only, so the ids and the callbacks must outlive it; it is created as a
    // local of the call that receives them.
    CallbackStock(const std::vector<std::string>& ids, const ProductionFastForward::AddResourceAction& add,
                  const ProductionFastForward::SpendResourceAction& spend,
                  const ProductionFastForward::GetResourceCount& count)
        : _ids(ids), _add(add), _spend(spend), _count(count) {}

    void Add(int resource, double amount) override { _add(_ids[static_cast<size_t>(resource)], amount); }
    void Spend(int resource, double amount) override { _spend(_ids[static_cast<size_t>(resource)], amount); }
    double Count(int resource) override { return _count(_ids[static_cast<size_t>(resource)]); }

private:
    const std::vector<std::string>& _ids;
    const ProductionFastForward::AddResourceAction& _add;
    const ProductionFastForward::SpendResourceAction& _spend;
    const ProductionFastForward::GetResourceCount& _count;
};

// Turns the flows into rates per resource at the current multipliers: a slot making 2 a second at
// multiplier 0.5 adds 1 to its output and takes half of its ingredients.
void ComputeTables(const ProductionFlows& flows, ProductionFastForward::RunBuffers& t) {
    const size_t n = flows.ResourceIds.size();
    t.Production.assign(flows.Income.begin(), flows.Income.end());
    // Income may be shorter than the id list; the resources it lacks count as having none.
    t.Production.resize(n, 0.0);
    t.Depletion.assign(n, 0.0);
    t.Net.assign(n, 0.0);
    for (const auto& slot : flows.Slots) {
        // A slot whose output is not a defined resource produces nothing here but still uses its
        // ingredients.
        if (slot.OutputIndex >= 0)
            t.Production[static_cast<size_t>(slot.OutputIndex)] += slot.ProductionPerSecond * slot.SimulationMultiplier;
        for (const auto& [i, rate] : slot.ResourcesDepletionPerSecond)
            t.Depletion[static_cast<size_t>(i)] += rate * slot.SimulationMultiplier;
    }
    for (size_t i = 0; i < n; ++i) t.Net[i] += t.Production[i] - t.Depletion[i];
}

void ApplyTables(size_t n, const ProductionFastForward::RunBuffers& t, double step, ProductionFastForward::IStock& stock) {
    for (size_t i = 0; i < n; ++i) {
        // Added before it is spent, so the stock need not cover the gross use: 10 in stock with 5
        // made and 12 used goes to 15 and then 3, where the other order would dip to -2.
        stock.Add(static_cast<int>(i), step * t.Production[i]);
        stock.Spend(static_cast<int>(i), step * t.Depletion[i]);
    }
}

// The consumers of the resource take exactly what is produced of it, each its share.
void Throttle(ProductionFlows& flows, double produced, int problem) {
    // Summed before the first multiplier changes, because the second loop divides by the demand as
    // it was.
    double total = 0;
    for (const auto& slot : flows.Slots) total += slot.DepletionOf(problem) * slot.SimulationMultiplier;
    for (auto& slot : flows.Slots) {
        const double rate = slot.DepletionOf(problem);
        if (!(rate > 0)) continue;
        // With nothing produced, the consumers stop; a total of zero is caught here as well, as
        // the division would fail. Otherwise each is scaled by produced / total: with 3 made and
        // slots using 4 and 2 at full speed, the first gets 3 * (4 / 6) / 4 = 0.5 and the second
        // also 0.5, together using 3.
        if (produced == 0 || !(total > 0)) slot.SetSimulationMultiplier(0);
        else slot.SetSimulationMultiplier(produced * (rate * slot.SimulationMultiplier / total) / rate);
    }
}

} // namespace

void ProductionFastForward::SimulateTimeResources(double time, const AddResourceAction& add,
                                                  const SpendResourceAction& spend, const GetResourceCount& count) {
    _lastPassCount = 0;
    // Tested before Resolve, so an empty span neither rebuilds the bindings nor meets the
    // exception for a point's bad resource.
    if (!(time > 0) || !_defs.Resources) return;
    Resolve();
    CallbackStock stock(_flows.ResourceIds, add, spend, count);
    SimulateResolved(time, stock);
}

int ProductionFastForward::Run(double time, ProductionFlows& flows, const AddResourceAction& add,
                               const SpendResourceAction& spend, const GetResourceCount& count, int maxPasses) {
    CallbackStock stock(flows.ResourceIds, add, spend, count);
    // These buffers last for one call, but the flows belong to the caller and come back with their
    // multipliers reduced.
    RunBuffers buffers;
    return Run(time, flows, stock, buffers, maxPasses);
}

// Each pass runs up to the next shortage and then throttles. Example: 100 seconds, 30 in stock, 1
// made and 2 used per second. The first pass lasts 30 / 1 = 30 seconds, empties the stock and
// halves the consumer; the second finds a net of 0 and covers the other 70 seconds, so the result
// is 2.
int ProductionFastForward::Run(double time, ProductionFlows& flows, IStock& stock, RunBuffers& buffers,
                               int maxPasses) {
    const size_t n = flows.ResourceIds.size();
    auto& resolved = buffers.Resolved;
    resolved.assign(n, 0);
    int passes = 0;
    while (time > 0) {
        ComputeTables(flows, buffers);
        if (passes == maxPasses) {
            // Floating-point residue kept finding tiny deficits: the rest of the span
            // runs at the rates reached instead of being dropped.
            ApplyTables(n, buffers, time, stock);
            // One more than maxPasses, a value the normal return cannot reach.
            return passes + 1;
        }
        // The resource that runs out first; ties keep the definitions' order.
        int problem = -1;
        double soonest = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < n; ++i) {
            // A resource already throttled at this same moment is passed over. Rounding may leave
            // its net slightly below zero, and with an empty stock it would be picked again and
            // again in steps of length zero.
            if (!(buffers.Net[i] < 0) || resolved[i]) continue;
            // A negative residue in stock is no time left.
            const double left = std::max(stock.Count(static_cast<int>(i)), 0.0) / -buffers.Net[i];
            if (left < soonest) {
                soonest = left;
                problem = static_cast<int>(i);
            }
        }
        // With no shortage ahead, the rest of the span is a single step; a shortage 30 seconds off
        // with 10 seconds left gives a step of 10.
        const double step = problem >= 0 ? std::min(time, soonest) : time;
        if (step > 0) ApplyTables(n, buffers, step, stock);
        if (problem >= 0) {
            // A throttled slot also makes less of its own output, which can bring on a shortage
            // further down the chain; the next pass finds it from fresh tables.
            Throttle(flows, buffers.Production[static_cast<size_t>(problem)], problem);
            resolved[static_cast<size_t>(problem)] = 1;
        }
        // Once time has moved, each resource may be examined again. While it stands still the
        // marks stay, so there are at most as many zero-length passes in a row as there are
        // resources.
        if (step > 0) std::fill(resolved.begin(), resolved.end(), 0);
        // The last step equals the remaining time, so this gives exactly zero and the loop ends.
        time -= step;
        ++passes;
    }
    return passes;
}

} // namespace Game
