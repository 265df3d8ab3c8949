#pragma once
// What the whole base produces over a span in one go, without stepping frames: the
// mining stores fill, the ships' steady deliveries and the craft slots' outputs flow
// into the stock and the slots' ingredients out of it. Flows are linear within a pass;
// when a resource would run out, time advances exactly to that moment, its consumers
// are slowed to what is still produced of it (each keeping its share; a slot is only
// ever slowed within one call), and the next pass goes on with the new rates. Rates
// are taken as they are at the call: the caller cuts time wherever one changes.
//
//   ProductionFastForward ff(miningPoints, craft, defs);
//   ff.SimulateTimeResources(3600, add, spend, count);   // add/spend apply and record
//   ff.Resolve(); ff.SimulateResolved(1800, stock); ...   // segments of one simulation
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Definitions/Craft/CraftDef.h"
#include "Definitions/DefinitionsHolder.h"

namespace Game {

class MiningPointsLogicManager;
class MiningPointLogic;
class CraftLogicManager;
class CraftSlotLogic;

// One craft slot with an active recipe, for the length of one call.
class SlotSimulationProperties {
public:
    SlotSimulationProperties(const Definitions::Craft::CraftRecipeDef* recipeDef, int outputIndex, double productionPerSecond,
                             std::vector<std::pair<int, double>> depletionPerSecond)
        : RecipeDef(recipeDef), OutputIndex(outputIndex), ProductionPerSecond(productionPerSecond),
          ResourcesDepletionPerSecond(std::move(depletionPerSecond)) {}

    // Only ever lowers the multiplier.
    void SetSimulationMultiplier(double value) {
        if (value < SimulationMultiplier) SimulationMultiplier = value;
    }
    // The slot's rate of the resource (index), 0 when it uses none.
    double DepletionOf(int resourceIndex) const;

    const Definitions::Craft::CraftRecipeDef* RecipeDef;
    // Index of the recipe's output among the resources of the definitions; -1 when undefined.
    int OutputIndex;
    double ProductionPerSecond;
    // (resource index, amount per second).
    std::vector<std::pair<int, double>> ResourcesDepletionPerSecond;
    double SimulationMultiplier = 1;
};

// The flows of a base, as the fast-forward runs them: one entry per resource of the
// definitions (in their order) and the slots with an active recipe.
struct ProductionFlows {
    std::vector<std::string> ResourceIds;
    // Steady deliveries per second, by resource index.
    std::vector<double> Income;
    std::vector<SlotSimulationProperties> Slots;
};

class ProductionFastForward {
public:
    using AddResourceAction = std::function<void(const std::string&, double)>;
    using SpendResourceAction = std::function<void(const std::string&, double)>;
    using GetResourceCount = std::function<double(const std::string&)>;

    // Where a run's amounts go, by resource index (position in ProductionFlows::ResourceIds).
    class IStock {
    public:
        virtual ~IStock() = default;
        virtual void Add(int resource, double amount) = 0;
        virtual void Spend(int resource, double amount) = 0;
        virtual double Count(int resource) = 0;
    };

    // The passes' tables, kept between runs so that a warm run allocates nothing.
    struct RunBuffers {
        std::vector<double> Production, Depletion, Net;
        std::vector<char> Resolved;
    };

    // Passes at most; what time is left then is finished at the rates reached.
    static constexpr int MaxPasses = 1001;

    ProductionFastForward(MiningPointsLogicManager& miningPoints, CraftLogicManager& craft,
                          const Definitions::DefinitionsHolder& defs);

    // Resolves the resources of the definitions, the unlocked points' resources and the
    // active slots' recipes to indices, once for the segments of one simulation (points
    // and recipes stay as they are in between; rates are read again per segment).
    void Resolve();
    // The index order of the flows, as Resolve set it.
    const std::vector<std::string>& ResourceIds() const { return _flows.ResourceIds; }
    // One segment over the resolved base, at the rates of the moment.
    void SimulateResolved(double time, IStock& stock);

    // Resolve, then one segment. A span that is not a positive number does nothing.
    // Amounts are applied pass by pass (add and spend are both called for every resource
    // of a pass), so a stock may dip below zero by residue: the caller clamps.
    void SimulateTimeResources(double time, const AddResourceAction& add, const SpendResourceAction& spend,
                               const GetResourceCount& count);

    // Passes of the last call, the finishing one included.
    int LastPassCount() const { return _lastPassCount; }

    // The passes over given flows (the slots' multipliers change); returns the passes
    // run. After maxPasses, the time left runs at the rates reached.
    static int Run(double time, ProductionFlows& flows, const AddResourceAction& add, const SpendResourceAction& spend,
                   const GetResourceCount& count, int maxPasses = MaxPasses);
    static int Run(double time, ProductionFlows& flows, IStock& stock, RunBuffers& buffers,
                   int maxPasses = MaxPasses);

private:
    // An unlocked point and, in the order of its resources by price, their indices
    // (-1: not counted).
    struct PointSource {
        MiningPointLogic* Point;
        std::vector<int> Indices;
    };
    // The slot behind each entry of _flows.Slots and the ingredient behind each of its
    // depletion entries.
    struct SlotSource {
        const CraftSlotLogic* Slot;
        std::vector<const Definitions::Craft::CraftIngredientDef*> Ingredients;
    };

    int IndexOf(const std::string& resourceId) const;

    MiningPointsLogicManager& _miningPoints;
    CraftLogicManager& _craft;
    const Definitions::DefinitionsHolder& _defs;
    ProductionFlows _flows;
    std::vector<PointSource> _points;
    std::vector<SlotSource> _slots;
    RunBuffers _buffers;
    int _lastPassCount = 0;
};

} // namespace Game
