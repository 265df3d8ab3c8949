// The shipped level against the shipped design data: every mining point has its view and
// no view lacks its point, mines stand clear of the stock building, the cleaning points
// and parking spots are complete, and the buildings name real craft units and upgrades.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "Backend/FrameLoop.h"
#include "Game/GameTestFixture.h"
#include "Game/GameLevel/LevelDescription.h"
#include "Scene/SceneFile.h"

namespace {

using namespace Game::Testing;

class LevelContent : public ::testing::Test {
protected:
    void SetUp() override { platform::FrameLoop::Reset(); }
    void TearDown() override {
        platform::FrameLoop::Reset();
        platform::SceneComponents::Reset();
    }
    // The most robots the design data allows: the initial ones and every added one.
    static int MostRobots(const Definitions::DefinitionsHolder& defs) {
        int robots = defs.CleaningPoints->RobotsInitialCount;
        for (const auto& [id, upgrade] : defs.Upgrades->Upgrades)
            if (auto* bots = dynamic_cast<const Definitions::Upgrades::Bonuses::UnlockCleaningBotUpgradeBonusDef*>(upgrade.UpgradeBonus.get()))
                robots += bots->BotsCount;
        return robots;
    }
};

TEST_F(LevelContent, MatchesTheDesignData) {
    const auto defs = ShippedDefinitions();
    const Game::LevelDescription level = Game::LevelDescription::Load("GameLevel");

    std::set<std::string> designed, placed;
    for (const auto& [id, def] : defs->MiningPoints->MiningPoints) designed.insert(id);
    const glm::vec3 stock = level.stockBuilding.object->transform().position();
    for (const auto& mine : level.miningPoints) {
        EXPECT_TRUE(placed.insert(mine.marker->Id).second) << mine.marker->Id << " placed twice";
        EXPECT_TRUE(designed.count(mine.marker->Id)) << mine.marker->Id << " is not in the design data";
        const glm::vec3 p = mine.object->transform().position();
        const float distance = glm::distance(glm::vec2(p.x, p.z), glm::vec2(stock.x, stock.z));
        EXPECT_GE(distance, 6.0f) << mine.marker->Id;
        // The ship's path between its two stops is the design's distance.
        if (designed.count(mine.marker->Id)) {
            EXPECT_NEAR(distance - 6.0f, defs->GetMiningPoint(mine.marker->Id).Distance, 0.05f) << mine.marker->Id;
        }
    }
    EXPECT_EQ(placed, designed);

    ASSERT_FALSE(level.cleaningPoints.empty());
    for (size_t i = 0; i < level.cleaningPoints.size(); ++i)
        EXPECT_EQ(level.cleaningPoints[i].marker->Index, static_cast<int>(i));
    EXPECT_GE(static_cast<int>(level.cleaningFactory.parkingSpots.size()), MostRobots(*defs));
    EXPECT_GE(MostRobots(*defs), 2);

    std::set<std::string> units;
    for (const auto& craft : level.craftBuildings) {
        EXPECT_TRUE(defs->Craft->CraftUnits.contains(craft.marker->Id)) << craft.marker->Id;
        units.insert(craft.marker->Id);
    }
    EXPECT_EQ(units, (std::set<std::string>{"CraftUnitMaterials", "CraftUnitProducts"}));
    for (const auto& group : level.partGroups)
        for (const auto& part : group.parts)
            if (auto it = part.marker->Settings.find("UpgradeId"); it != part.marker->Settings.end()) {
                EXPECT_TRUE(defs->Upgrades->Upgrades.contains(it->get<std::string>())) << it->get<std::string>();
            }
    EXPECT_EQ(level.passiveIncomeBuildings.size(), 1u);
    EXPECT_NE(level.ground.object, nullptr);
    EXPECT_NE(level.camera.object, nullptr);
}

} // namespace
