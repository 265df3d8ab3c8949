/*
 * Gathers the template names that the definitions refer to, plus two fixed ones. GetAllTemplates
 * returns them as found, so the list can hold empty names and repeats, and Distinct removes both.
 * A definitions section that is null adds nothing.
 */
#include "AppSystems/Loader/GameResourcesCollector.h"

#include <unordered_set>

#include "Definitions/DefinitionsHolder.h"

namespace AppSystems {

std::vector<std::string> GameResourcesCollector::GetAllTemplates(const Definitions::DefinitionsHolder& defs) {
    std::vector<std::string> names;
    if (defs.LootBoxes) {
        for (const auto& [id, view] : defs.LootBoxes->LootBoxViews) names.push_back(view.Template);
        for (const auto& [tier, settings] : defs.LootBoxes->LootBoxTierSettings) {
            names.push_back(settings.VfxLootBoxTouch);
            names.push_back(settings.VfxLootBoxOpenedIdle);
            names.push_back(settings.VfxUiCardGlow);
        }
    }
    // The section and each offer in it can be null, so both are tested.
    if (defs.VipOffers)
        for (const auto& [id, offer] : defs.VipOffers->VipOffers)
            if (offer) names.push_back(offer->RobotTemplate);
    if (defs.Managers)
        for (const auto& [id, manager] : defs.Managers->Managers) names.push_back(manager.Template);
    if (defs.Resources)
        for (const auto& [id, resource] : defs.Resources->Resources) names.push_back(resource.Template);
    if (defs.MiningPoints) {
        names.push_back(defs.MiningPoints->ShipDef.ShipTemplate);
        for (const auto& grade : defs.MiningPoints->ShipDef.SpeedGradeTemplates) names.push_back(grade);
    }
    // Added whatever the definitions hold, so the list is never empty.
    names.push_back("LootBoxSceneView");
    names.push_back("Cleaning_Bot");
    return names;
}

// Keeps the order of first appearance: "B", "", "A", "B" gives "B", "A", since insert reports true
// only for a new name.
std::vector<std::string> GameResourcesCollector::Distinct(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    for (const auto& name : names)
        if (!name.empty() && seen.insert(name).second) out.push_back(name);
    return out;
}

} // namespace AppSystems
