/*
 * Checks the generated catalogue of asset and label names, by itself and against the names that
 * design documents use. One test pins the sizes of the packs and a few entries. The other two load
 * a set of definitions, collect the asset names in it and look each one up in a set merged from
 * the matching packs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "Definitions/DefinitionAssets.h"
#include "Definitions/DefinitionsLoader.h"
#include "Generated/LabelsMap.h"
#include "Generated/ResourceMap.h"

using Generated::LabelsMap;
using Generated::ResourceMap;

namespace {

// Merges the packs into one set with a fold over insert. A name found twice counts once, and
// std::string elements make lookups compare text, not pointers.
template <class... Packs>
std::set<std::string> Names(const Packs&... packs) {
    std::set<std::string> out;
    (out.insert(packs.begin(), packs.end()), ...);
    return out;
}

// EXPECT keeps the loop going, so one run lists each unknown name with the place in the document
// that uses it.
void ExpectKnown(const std::vector<Definitions::NamedAsset>& used, const std::set<std::string>& known, const char* kind) {
    for (const auto& asset : used)
        EXPECT_TRUE(known.count(asset.Name)) << asset.Path << ": " << kind << " '" << asset.Name << "' is not in the catalogue";
}

// Every sprite, template and label a document names must be in the catalogue.
void CheckDocument(const Definitions::DefinitionsHolder& defs) {
    const auto used = Definitions::CollectAssetNames(defs);
    // With no sprites collected the sprite check below would pass without comparing anything.
    EXPECT_FALSE(used.Sprites.empty());
    ExpectKnown(used.Sprites, Names(ResourceMap::SpritesPack), "sprite");
    ExpectKnown(used.Templates, Names(ResourceMap::TemplatesPack, ResourceMap::VFXPack), "template");
    ExpectKnown(used.Labels, Names(LabelsMap::AllLabels), "label");
}

} // namespace

TEST(Catalogue, PacksCoverEveryConstantOnce) {
    const std::set<std::string> all =
        Names(ResourceMap::LocalizationPack, ResourceMap::MaterialsPack, ResourceMap::MusicPack, ResourceMap::TemplatesPack,
              ResourceMap::ScenesPack, ResourceMap::SoundsUiPack, ResourceMap::SpritesPack, ResourceMap::SystemUiPack,
              ResourceMap::UiPack, ResourceMap::VFXPack);
    // The set drops repeats, so a name listed twice, even in two different packs, would bring the
    // count below the expected number.
    EXPECT_EQ(all.size(), 463u);
    EXPECT_EQ(std::string(ResourceMap::Ship), "Ship");
    EXPECT_EQ(ResourceMap::SpritesPack.size(), 203u);
    EXPECT_EQ(ResourceMap::UiPack.size(), 128u);
    EXPECT_EQ(std::string(ResourceMap::SpritesPack.front()), "Icon_Currency_Hard_Btn");
    EXPECT_EQ(ResourceMap::SpriteToAtlasMap.size(), 6u);
    for (const auto& [sprite, atlas] : ResourceMap::SpriteToAtlasMap) {
        EXPECT_TRUE(all.count(sprite)) << sprite;
        EXPECT_EQ(std::string(atlas), "AtlasIconsCurrencies");
    }
    EXPECT_TRUE(ResourceMap::MultipleSpritesMap.empty());

    EXPECT_EQ(Names(LabelsMap::AllLabels).size(), 510u);
    EXPECT_EQ(std::string(LabelsMap::DoubleProduction_Decription), "DoubleProduction_Decription");
    int hints = 0;
    // starts_with gives a bool, which adds 1 for a match and 0 otherwise.
    for (const char* label : LabelsMap::AllLabels) hints += std::string(label).starts_with("Loading_Hint_");
    EXPECT_EQ(hints, 6); // the loader's hints
}

TEST(Catalogue, KnowsEveryNameTheFixtureUses) {
    Definitions::DefinitionsLoader loader(std::string(DRAVOLT_DEFS_FIXTURES) + "/Definitions");
    loader.Load();
    CheckDocument(*loader.Defs());
}

TEST(Catalogue, KnowsEveryNameTheGameDataUses) {
    Definitions::DefinitionsLoader loader(Definitions::DefinitionsLoader::EditorDefinitionsPath);
    // Common.json stands for the presence of the data. Without it the test is skipped before Load
    // runs, not failed.
    if (!std::filesystem::exists(std::filesystem::path(loader.DefsPath()) / "Common.json"))
        GTEST_SKIP() << "no design data in " << loader.DefsPath() << " yet";
    loader.Load();
    CheckDocument(*loader.Defs());
}
