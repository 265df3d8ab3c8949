/*
 * Walks the loaded definitions and gathers the sprite, template and label names they mention, each
 * paired with the path of the field it came from. CollectAssetNames goes section by section and
 * skips absent ones; Key and Index build the paths, and Add drops empty names. The paths and
 * fields are written out by hand, so a new or renamed asset field in a definition has to be
 * entered here as well, or its name goes uncollected.
 */
#include "Definitions/DefinitionAssets.h"

namespace Definitions {

namespace {

// An empty name means the field is unset and gives no entry. Nothing removes duplicates: a name
// used by two fields is listed twice, each time with its own path.
void Add(std::vector<NamedAsset>& list, std::string path, const std::string& name) {
    if (!name.empty()) list.push_back({std::move(path), name});
}

// A template because map keys may be strings or other types, such as a stat or tier; KeyToString
// turns either into text.
template <class K>
std::string Key(const std::string& path, const K& key) {
    return path + "." + platform::json::detail::KeyToString(key);
}

// Zero-based: Index("Shop.ShopBlocks", 2) gives "Shop.ShopBlocks[2]", the third block.
std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

} // namespace

DefinitionAssetNames CollectAssetNames(const DefinitionsHolder& d) {
    DefinitionAssetNames out;
    // References into out, so whatever is added through them lands in the returned result.
    auto& sprites = out.Sprites;
    auto& templates = out.Templates;
    // Each section is a pointer that may be null, so it is tested before its fields are read.
    if (d.Common)
        for (size_t i = 0; i < d.Common->DoubleProduction.RewardPoints.size(); ++i)
            Add(sprites, Index("Common.DoubleProduction.RewardPoints", i) + ".Icon", d.Common->DoubleProduction.RewardPoints[i].Icon);
    if (d.Currencies)
        for (const auto& [id, c] : d.Currencies->Currencies) {
            const auto path = Key("Currencies.Currencies", id);
            Add(sprites, path + ".Icon", c.Icon);
            // Often legitimately empty, as price buttons then show Icon; Add leaves such a field
            // out.
            Add(sprites, path + ".IconButton", c.IconButton);
            Add(sprites, path + ".IconInlineSprite", c.IconInlineSprite);
            Add(sprites, path + ".IconReward", c.IconReward);
        }
    if (d.Resources)
        for (const auto& [id, r] : d.Resources->Resources) {
            Add(sprites, Key("Resources.Resources", id) + ".Icon", r.Icon);
            Add(templates, Key("Resources.Resources", id) + ".Template", r.Template);
        }
    if (d.MiningPoints) {
        const auto& m = *d.MiningPoints;
        Add(templates, "MiningPoints.ShipDef.ShipTemplate", m.ShipDef.ShipTemplate);
        for (size_t i = 0; i < m.ShipDef.SpeedGradeTemplates.size(); ++i)
            Add(templates, Index("MiningPoints.ShipDef.SpeedGradeTemplates", i), m.ShipDef.SpeedGradeTemplates[i]);
        for (const auto& [stat, s] : m.MiningPointStatsSettings)
            Add(sprites, Key("MiningPoints.MiningPointStatsSettings", stat) + ".StatIcon", s.StatIcon);
        for (size_t i = 0; i < m.MiningPointShipSpeedGradesLevels.size(); ++i)
            Add(sprites, Index("MiningPoints.MiningPointShipSpeedGradesLevels", i) + ".Icon", m.MiningPointShipSpeedGradesLevels[i].Icon);
    }
    if (d.Upgrades)
        for (const auto& [id, u] : d.Upgrades->Upgrades) Add(sprites, Key("Upgrades.Upgrades", id) + ".Icon", u.Icon);
    if (d.Managers) {
        for (const auto& [id, m] : d.Managers->Managers) {
            Add(sprites, Key("Managers.Managers", id) + ".Icon", m.Icon);
            Add(templates, Key("Managers.Managers", id) + ".Template", m.Template);
        }
        for (const auto& [tier, t] : d.Managers->TierUISettings) {
            Add(sprites, Key("Managers.TierUISettings", tier) + ".MiningPointBonusSpriteBgr", t.MiningPointBonusSpriteBgr);
            Add(sprites, Key("Managers.TierUISettings", tier) + ".CardImage", t.CardImage);
        }
    }
    if (d.Ranks)
        for (size_t i = 0; i < d.Ranks->Ranks.size(); ++i)
            Add(sprites, Index("Ranks.Ranks", i) + ".RankImage", d.Ranks->Ranks[i].RankImage);
    if (d.Boosters)
        for (const auto& [id, b] : d.Boosters->Boosters) Add(sprites, Key("Boosters.Boosters", id) + ".Icon", b.Icon);
    if (d.LootBoxes) {
        for (const auto& [id, v] : d.LootBoxes->LootBoxViews) {
            Add(sprites, Key("LootBoxes.LootBoxViews", id) + ".Icon", v.Icon);
            Add(templates, Key("LootBoxes.LootBoxViews", id) + ".Template", v.Template);
        }
        for (const auto& [tier, t] : d.LootBoxes->LootBoxTierSettings) {
            const auto path = Key("LootBoxes.LootBoxTierSettings", tier);
            Add(templates, path + ".VfxLootBoxOpenedIdle", t.VfxLootBoxOpenedIdle);
            Add(templates, path + ".VfxLootBoxTouch", t.VfxLootBoxTouch);
            Add(templates, path + ".VfxUiCardGlow", t.VfxUiCardGlow);
        }
    }
    if (d.Offers)
        for (const auto& [id, o] : d.Offers->Offers)
            Add(sprites, Key("Offers.Offers", id) + ".IconMainScreenCarousel", o.IconMainScreenCarousel);
    if (d.Shop)
        for (size_t i = 0; i < d.Shop->ShopBlocks.size(); ++i) {
            const auto& block = d.Shop->ShopBlocks[i];
            // Has to come before the code below, which reads ShopBlockId through the pointer. The
            // index still counts null blocks, so later paths keep their true position.
            if (!block) continue;
            const auto path = Index("Shop.ShopBlocks", i);
            // Composite and single-offer blocks show no title; the others show "ShopBlock_Name_" + id.
            using namespace Shop::ShopBlocks;
            // The fixed prefix means this name is not empty even when the id is, so Add keeps the
            // label for every block that passes the test.
            if (!dynamic_cast<const CompositeOffersShopBlockDef*>(block.get()) &&
                !dynamic_cast<const IndividualOffersShopBlockDef*>(block.get()))
                Add(out.Labels, path + ".ShopBlockId", "ShopBlock_Name_" + block->ShopBlockId);
            // The cast gives null for other block types, so only grid blocks enter the loop.
            if (auto* grid = dynamic_cast<const Shop::ShopBlocks::GridShopBlockDef*>(block.get()))
                for (size_t j = 0; j < grid->Offers.size(); ++j)
                    Add(sprites, Index(path + ".Offers", j) + ".OverrideIconSprite", grid->Offers[j].OverrideIconSprite);
            // Slots lie two lists deep, so a path can read
            // "Shop.ShopBlocks[2].Offers[0].SlotDefs[1].OverrideIconSprite".
            if (auto* composite = dynamic_cast<const Shop::ShopBlocks::CompositeOffersShopBlockDef*>(block.get()))
                for (size_t j = 0; j < composite->Offers.size(); ++j)
                    for (size_t k = 0; k < composite->Offers[j].SlotDefs.size(); ++k)
                        Add(sprites, Index(Index(path + ".Offers", j) + ".SlotDefs", k) + ".OverrideIconSprite",
                            composite->Offers[j].SlotDefs[k].OverrideIconSprite);
        }
    if (d.VipOffers)
        for (const auto& [id, v] : d.VipOffers->VipOffers)
            if (v) Add(templates, Key("VipOffers.VipOffers", id) + ".RobotTemplate", v->RobotTemplate);
    // Only speech steps hold a label key here. A null step needs no test of its own, since
    // dynamic_cast of a null pointer gives null.
    if (d.HardTutorials)
        for (const auto& [id, line] : d.HardTutorials->Lines)
            for (size_t i = 0; i < line.Steps.size(); ++i)
                if (auto* speech = dynamic_cast<const HardTutorials::Steps::ShowTutorialSpeechStepDef*>(line.Steps[i].get()))
                    Add(out.Labels, Index(Key("HardTutorials.Lines", id) + ".Steps", i) + ".SpeechLabelKey", speech->SpeechLabelKey);
    // Within each list, names stand in the order of the sections above, then in document or index
    // order.
    return out;
}

} // namespace Definitions
