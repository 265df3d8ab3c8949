#include "Game/Features/ProductionFastForward/ProductionFastForward.h"

#include <cmath>
#include <limits>
#include <unordered_map>

#include "Game/Features/Craft/CraftLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"

namespace Game {

double SlotSimulationProperties::DepletionOf(int resourceIndex) const {
    for (const auto& [index, rate] : ResourcesDepletionPerSecond)
        if (index == resourceIndex) return rate;
    return 0;
}

ProductionFastForward::ProductionFastForward(MiningPointsLogicManager& miningPoints, CraftLogicManager& craft,
                                             const Definitions::DefinitionsHolder& defs)
    : _miningPoints(miningPoints), _craft(craft), _defs(defs) {}

void ProductionFastForward::SimulateTimeResources(double time, const AddResourceAction& add,
                                                  const SpendResourceAction& spend, const GetResourceCount& count) {
    _lastPassCount = 0;
    if (!(time > 0) || !_defs.Resources) return;

    auto& ids = _flows.ResourceIds;
    ids.clear();
    std::unordered_map<std::string, int> indexOf;
    for (const auto& [id, def] : _defs.Resources->Resources) {
        indexOf.emplace(id, static_cast<int>(ids.size()));
        ids.push_back(id);
    }
    auto index = [&](const std::string& id) {
        auto it = indexOf.find(id);
        return it == indexOf.end() ? -1 : it->second;
    };

    _miningPoints.SimulateResourcesStoredInMiningPoints(time);
    _flows.Income.assign(ids.size(), 0.0);
    for (const auto& [id, rate] : _miningPoints.GetResourcesIncomePerSecond())
        if (int i = index(id); i >= 0) _flows.Income[static_cast<size_t>(i)] += rate;

    _flows.Slots.clear();
    for (const auto& [unitId, unit] : _craft.CraftUnits()) {
        for (const auto& slot : unit->Slots()) {
            if (!slot->HasActiveRecipe() || !slot->CurrentRecipe()) continue;
            std::vector<std::pair<int, double>> depletion;
            if (auto rates = slot->GetResourcesDepletionPerSecond())
                for (const auto& [id, rate] : *rates)
                    if (int i = index(id); i >= 0) depletion.emplace_back(i, static_cast<double>(rate));
            _flows.Slots.emplace_back(slot->CurrentRecipe(), index(slot->CurrentRecipe()->OutputResourceId),
                                      static_cast<double>(slot->GetResourceOutputPerSecond()), std::move(depletion));
        }
    }
    _lastPassCount = Run(time, _flows, add, spend, count);
}

namespace {

struct PassTables {
    std::vector<double> Production, Depletion, Net;

    void Compute(const ProductionFlows& flows) {
        const size_t n = flows.ResourceIds.size();
        Production.assign(flows.Income.begin(), flows.Income.end());
        Production.resize(n, 0.0);
        Depletion.assign(n, 0.0);
        Net.assign(n, 0.0);
        for (const auto& slot : flows.Slots) {
            if (slot.OutputIndex >= 0)
                Production[static_cast<size_t>(slot.OutputIndex)] += slot.ProductionPerSecond * slot.SimulationMultiplier;
            for (const auto& [i, rate] : slot.ResourcesDepletionPerSecond)
                Depletion[static_cast<size_t>(i)] += rate * slot.SimulationMultiplier;
        }
        for (size_t i = 0; i < n; ++i) Net[i] += Production[i] - Depletion[i];
    }

    void Apply(const ProductionFlows& flows, double step, const ProductionFastForward::AddResourceAction& add,
               const ProductionFastForward::SpendResourceAction& spend) const {
        for (size_t i = 0; i < flows.ResourceIds.size(); ++i) {
            add(flows.ResourceIds[i], step * Production[i]);
            spend(flows.ResourceIds[i], step * Depletion[i]);
        }
    }
};

// The consumers of the resource take exactly what is produced of it, each its share.
void Throttle(ProductionFlows& flows, double produced, int problem) {
    double total = 0;
    for (const auto& slot : flows.Slots) total += slot.DepletionOf(problem) * slot.SimulationMultiplier;
    for (auto& slot : flows.Slots) {
        const double rate = slot.DepletionOf(problem);
        if (!(rate > 0)) continue;
        if (produced == 0 || !(total > 0)) slot.SetSimulationMultiplier(0);
        else slot.SetSimulationMultiplier(produced * (rate * slot.SimulationMultiplier / total) / rate);
    }
}

} // namespace

int ProductionFastForward::Run(double time, ProductionFlows& flows, const AddResourceAction& add,
                               const SpendResourceAction& spend, const GetResourceCount& count, int maxPasses) {
    const size_t n = flows.ResourceIds.size();
    PassTables tables;
    std::vector<char> resolved(n, 0);
    int passes = 0;
    while (time > 0) {
        tables.Compute(flows);
        if (passes == maxPasses) {
            // Floating-point residue kept finding tiny deficits: the rest of the span
            // runs at the rates reached instead of being dropped.
            tables.Apply(flows, time, add, spend);
            return passes + 1;
        }
        // The resource that runs out first; ties keep the definitions' order.
        int problem = -1;
        double soonest = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < n; ++i) {
            if (!(tables.Net[i] < 0) || resolved[i]) continue;
            // A negative residue in stock is no time left.
            const double left = std::max(count(flows.ResourceIds[i]), 0.0) / -tables.Net[i];
            if (left < soonest) {
                soonest = left;
                problem = static_cast<int>(i);
            }
        }
        const double step = problem >= 0 ? std::min(time, soonest) : time;
        if (step > 0) tables.Apply(flows, step, add, spend);
        if (problem >= 0) {
            Throttle(flows, tables.Production[static_cast<size_t>(problem)], problem);
            resolved[static_cast<size_t>(problem)] = 1;
        }
        if (step > 0) std::fill(resolved.begin(), resolved.end(), 0);
        time -= step;
        ++passes;
    }
    return passes;
}

} // namespace Game
