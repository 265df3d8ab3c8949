/*
 * Looks sprite names up in the shared set of drawn UI sprites by three routes: the bare names of
 * the pack, atlas-qualified names from the map, and names collected from the loaded design data.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Render/SpriteAtlas.h"
#include "Definitions/DefinitionAssets.h"
#include "Definitions/DefinitionsLoader.h"
#include "Generated/ResourceMap.h"

namespace {

using Generated::ResourceMap;

// The drawn sprites cover every sprite the catalogue and the design data name, in the atlas
// the catalogue puts it in.
TEST(SpritesCatalogue, EveryCataloguedAndDesignDataSpriteIsDrawnInItsAtlas) {
    const platform::art::UiSprites& sprites = platform::art::UiSprites::Shared();
    for (const char* name : ResourceMap::SpritesPack) EXPECT_NE(sprites.Find(name), nullptr) << name;
    for (const auto& [sprite, atlas] : ResourceMap::SpriteToAtlasMap) {
        // The qualified key is the atlas name followed by the sprite name in square brackets.
        const auto* s = sprites.Find(std::string(atlas) + "[" + sprite + "]");
        // This has to be an assert, since the next check dereferences the result.
        ASSERT_NE(s, nullptr) << atlas << "[" << sprite << "]";
        EXPECT_EQ(s->atlas->name, atlas);
    }
    Definitions::DefinitionsLoader loader(Definitions::DefinitionsLoader::EditorDefinitionsPath);
    // The design data is required here: if Common.json is missing, the test fails before Load.
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(loader.DefsPath()) / "Common.json")) << loader.DefsPath();
    loader.Load();
    const auto used = Definitions::CollectAssetNames(*loader.Defs());
    ASSERT_FALSE(used.Sprites.empty());
    for (const auto& asset : used.Sprites) EXPECT_NE(sprites.Find(asset.Name), nullptr) << asset.Path << ": " << asset.Name;
}

} // namespace
