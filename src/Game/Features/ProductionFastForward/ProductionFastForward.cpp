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

    _resourceIds.clear();
    std::unordered_map<std::string, int> indexOf;
    for (const auto& [id, def] : _defs.Resources->Resources) {
        indexOf.emplace(id, static_cast<int>(_resourceIds.size()));
        _resourceIds.push_back(id);
    }
    const size_t n = _resourceIds.size();
    auto index = [&](const std::string& id) {
        auto it = indexOf.find(id);
        return it == indexOf.end() ? -1 : it->second;
    };

    _miningPoints.SimulateResourcesStoredInMiningPoints(time);
    std::vector<double> income(n, 0.0);
    for (const auto& [id, rate] : _miningPoints.GetResourcesIncomePerSecond())
        if (int i = index(id); i >= 0) income[static_cast<size_t>(i)] += rate;

    _slots.clear();
    for (const auto& [unitId, unit] : _craft.CraftUnits()) {
        for (const auto& slot : unit->Slots()) {
            if (!slot->HasActiveRecipe() || !slot->CurrentRecipe()) continue;
            std::vector<std::pair<int, double>> depletion;
            if (auto rates = slot->GetResourcesDepletionPerSecond())
                for (const auto& [id, rate] : *rates)
                    if (int i = index(id); i >= 0) depletion.emplace_back(i, static_cast<double>(rate));
            _slots.emplace_back(slot->CurrentRecipe(), index(slot->CurrentRecipe()->OutputResourceId),
                                static_cast<double>(slot->GetResourceOutputPerSecond()), std::move(depletion));
        }
    }

    _resolved.assign(n, 0);
    for (int pass = 0; time > 0; ++pass) {
        ComputeRates(income);
        if (pass == MaxPasses) {
            // Floating-point residue kept finding tiny deficits: the rest of the span
            // runs at the rates reached, never dropped.
            Apply(time, add, spend);
            _lastPassCount = pass + 1;
            return;
        }
        // The resource that runs out first; ties keep the definitions' order.
        int problem = -1;
        double soonest = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < n; ++i) {
            if (!(_net[i] < 0) || _resolved[i]) continue;
            // A negative residue is no time left.
            const double left = std::max(count(_resourceIds[i]), 0.0) / -_net[i];
            if (left < soonest) {
                soonest = left;
                problem = static_cast<int>(i);
            }
        }
        const double step = problem >= 0 ? std::min(time, soonest) : time;
        if (step > 0) Apply(step, add, spend);
        if (problem >= 0) {
            Throttle(problem);
            _resolved[static_cast<size_t>(problem)] = 1;
        }
        if (step > 0) std::fill(_resolved.begin(), _resolved.end(), 0);
        time -= step;
        _lastPassCount = pass + 1;
    }
}

void ProductionFastForward::ComputeRates(const std::vector<double>& income) {
    const size_t n = _resourceIds.size();
    _production.assign(income.begin(), income.end());
    _depletion.assign(n, 0.0);
    _net.assign(n, 0.0);
    for (const auto& slot : _slots) {
        if (slot.OutputIndex >= 0)
            _production[static_cast<size_t>(slot.OutputIndex)] += slot.ProductionPerSecond * slot.SimulationMultiplier;
        for (const auto& [i, rate] : slot.ResourcesDepletionPerSecond)
            _depletion[static_cast<size_t>(i)] += rate * slot.SimulationMultiplier;
    }
    for (size_t i = 0; i < n; ++i) _net[i] = _production[i] - _depletion[i];
}

void ProductionFastForward::Apply(double step, const AddResourceAction& add, const SpendResourceAction& spend) {
    for (size_t i = 0; i < _resourceIds.size(); ++i) {
        add(_resourceIds[i], step * _production[i]);
        spend(_resourceIds[i], step * _depletion[i]);
    }
}

void ProductionFastForward::Throttle(int problem) {
    double total = 0;
    for (const auto& slot : _slots) total += slot.DepletionOf(problem) * slot.SimulationMultiplier;
    const double produced = _production[static_cast<size_t>(problem)];
    for (auto& slot : _slots) {
        const double rate = slot.DepletionOf(problem);
        if (!(rate > 0)) continue;
        // Together the consumers take exactly what is produced, each its share.
        if (produced == 0 || !(total > 0)) slot.SetSimulationMultiplier(0);
        else slot.SetSimulationMultiplier(produced * (rate * slot.SimulationMultiplier / total) / rate);
    }
}

} // namespace Game
