/*
 * Checks how a level is read from a scene: SceneFile turns JSON text into objects with components,
 * and LevelDescription gathers the marked objects into typed lists. One test loads the shipped
 * level, checks its contents, then builds a nav mesh from it and casts a ray to see that its
 * shapes work together. The other feeds in small levels with one mistake and compares the whole
 * error text. Two stages can refuse a level: the scene builder for the shape of the file, and the
 * level reader for the rules between markers.
 */
#include <gtest/gtest.h>

#include "Backend/FrameLoop.h"
#include "Base/Exceptions.h"
#include "Navigation/NavMesh.h"
#include "Particles/ParticleSystem.h"
#include "Physics/Physics.h"
#include "Game/GameLevel/LevelDescription.h"
#include "Scene/SceneFile.h"
#include "SceneComponents/WorldSceneComponents.h"

namespace {

using namespace platform;
using Game::LevelDescription;

// Scene objects, registered component types and the nav mesh are global state, so they are cleared
// around each test to keep one level from leaking into the next.
class LevelDescriptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        // The component types must be known before a scene is built, or names such as SceneMarker
        // in the file could not be resolved.
        RegisterWorldSceneComponents();
    }
    void TearDown() override {
        FrameLoop::Reset();
        SceneComponents::Reset();
        NavMesh::Clear();
    }
};

TEST_F(LevelDescriptionTest, TheShippedLevelReadsBackWithEveryObject) {
    const LevelDescription level = LevelDescription::Load("GameLevel");
    // An ASSERT, because elements 0 and 6 are used further down and a short list must stop the
    // test first.
    ASSERT_EQ(level.miningPoints.size(), 40u);
    for (size_t i = 0; i < level.miningPoints.size(); ++i) {
        const auto& mine = level.miningPoints[i];
        char id[32];
        // Ids count from 1 with two digits: element 0 is Mine_01 and element 39 is Mine_40. The
        // list order therefore has to follow the ids.
        std::snprintf(id, sizeof id, "Mine_%02zu", i + 1);
        EXPECT_EQ(mine.marker->Id, id);
        EXPECT_GE(mine.walkPoints.size(), 1u);
        // Variant is an index into visuals. The cast turns a negative value into a huge one, so
        // this one comparison refuses both ends of the range.
        EXPECT_LT(static_cast<size_t>(mine.marker->Variant), mine.visuals.size());
        EXPECT_GT(mine.marker->Radius, 0.0f);
        // The collider is what the ray at the end of this test hits, and the obstacle marks the
        // mine's footprint for the nav mesh.
        EXPECT_NE(mine.object->GetComponent<BoxCollider>(), nullptr);
        EXPECT_NE(mine.object->GetComponent<NavMeshObstacle>(), nullptr);
        EXPECT_NE(mine.object->transform().Find("EffectsUpgrade")->gameObject().GetComponent<ParticleSystem>(), nullptr);
    }
    // Compares addresses: the lookup hands out a pointer into the level's own list and not a copy,
    // so it is good only as long as that list lives and is not resized.
    EXPECT_EQ(level.FindMiningPoint("Mine_07"), &level.miningPoints[6]);
    EXPECT_EQ(level.craftBuildings.size(), 2u);
    EXPECT_EQ(level.passiveIncomeBuildings.size(), 1u);
    ASSERT_EQ(level.partGroups.size(), 3u);
    EXPECT_EQ(level.partGroups[0].parts.size(), 3u);
    ASSERT_EQ(level.cleaningPoints.size(), 12u);
    // Position and Index must agree, so the twelve points run from 0 to 11 without a gap or a
    // repeat.
    for (size_t i = 0; i < level.cleaningPoints.size(); ++i) EXPECT_EQ(level.cleaningPoints[i].marker->Index, static_cast<int>(i));
    EXPECT_EQ(level.cleaningFactory.parkingSpots.size(), 5u);
    EXPECT_EQ(level.ground.marker->Priority, -100);
    EXPECT_EQ(level.camera.marker->Settings["OrthographicSize"], 22);
    EXPECT_EQ(level.environment.marker->Settings["MapSize"], 180);
    EXPECT_EQ(level.propGroups.size(), 4u);

    // The footprints make the walkable ground: a robot can go from the factory to every
    // cleaning point, and a tap straight down on a mine finds its target above the ground.
    NavMesh::BuildFromScene({.center = {0, 0, 0}, .size = {180, 180}, .cellSize = 0.5f, .agentRadius = 0.5f});
    for (const auto& point : level.cleaningPoints) {
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(level.cleaningFactory.parkingSpots[0]->position(), point.object->transform().position(), path));
        // Checked besides the return value, so that a route which stops short of the point is not
        // accepted.
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << point.object->name();
    }
    const glm::vec3 mine = level.miningPoints[0].object->transform().position();
    // Starts 50 units above the mine and goes straight down. Exactly two hits are wanted, the mine
    // first and the ground under it second; a third would mean that something else overlaps the
    // mine.
    const auto hits = Physics::RaycastAll({mine + glm::vec3(0, 50, 0), {0, -1, 0}}, 1000);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject, level.miningPoints[0].object);
    EXPECT_EQ(hits[1].gameObject, level.ground.object);
}

TEST_F(LevelDescriptionTest, MalformedLevelsAreRefusedWithThePlaceNamed) {
    // A small valid level; each case breaks one thing.
    const auto level = [](const std::string& mines, const std::string& extra = "") {
        // The mines text fills the child list of "Mines", while extra lands after that object as a
        // further child of "Level". Extra must therefore begin with its own comma, and when left
        // empty the JSON stays valid.
        return R"({"Objects": [{"Name": "Level", "Children": [
          {"Name": "Ground", "Components": [{"Type": "SceneMarker", "Kind": "Ground"}]},
          {"Name": "Camera", "Components": [{"Type": "SceneMarker", "Kind": "Camera", "Settings":
            {"Pitch": 50, "Yaw": 45, "OrthographicSize": 20, "SizeRange": [10, 40], "Bounds": [-5, -5, 5, 5]}}]},
          {"Name": "Environment", "Components": [{"Type": "SceneMarker", "Kind": "Environment", "Settings": {"MapSize": 100}}]},
          {"Name": "Stock", "Components": [{"Type": "SceneMarker", "Kind": "StockBuilding", "Radius": 4}]},
          {"Name": "Factory", "Components": [{"Type": "SceneMarker", "Kind": "CleaningFactory", "Radius": 3}],
           "Children": [{"Name": "Spot", "Components": [{"Type": "SceneMarker", "Kind": "ParkingSpot"}]}]},
          {"Name": "Mines", "Children": [)" + mines + R"(]})" + extra + R"(]}]})";
    };
    // Two visuals make Variant 1 the highest valid choice. V0 gives no Index and counts as 0,
    // which is why setting V1's Index to 0 is a duplicate in the cases below.
    const std::string mine = R"({"Name": "M1", "Components": [{"Type": "SceneMarker", "Kind": "MiningPoint", "Id": "Mine_01", "Radius": 3, "Variant": 1}],
        "Children": [{"Name": "V0", "Components": [{"Type": "SceneMarker", "Kind": "Visual"}]},
                     {"Name": "V1", "Components": [{"Type": "SceneMarker", "Kind": "Visual", "Index": 1}]},
                     {"Name": "W", "Components": [{"Type": "SceneMarker", "Kind": "WalkPoint"}]}]})";
    // The unbroken level must pass first; otherwise a refusal below could not be put down to the
    // one edit made.
    SceneFile::Build(level(mine));
    EXPECT_EQ(LevelDescription::Read().miningPoints.at(0).visuals.size(), 2u);

    struct Case {
        std::string text, message;
    };
    // Replaces the first match only. The text looked for must occur in the mine, since replace
    // throws when find comes back with npos.
    const auto swap = [&](const std::string& from, const std::string& to) {
        std::string s = mine;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // A message names the object's path, the component, and mostly the member at fault. In the
    // first case Variant becomes 2 while the two visuals have indices 0 and 1, so it points one
    // past the end. In the second, M2 is a copy of M1 with a new name but the same Id, and both
    // paths are named.
    const Case cases[] = {
        {level(swap("\"Variant\": 1", "\"Variant\": 2")), "Level/Mines/M1 (SceneMarker).Variant: 2 is not one of its 2 Visual children"},
        {level(mine + "," + swap("\"M1\"", "\"M2\"")), "Level/Mines/M2 (SceneMarker).Id: 'Mine_01' is also Level/Mines/M1"},
        {level(swap("\"Index\": 1", "\"Index\": 0")), "Level/Mines/M1/V1 (SceneMarker).Index: index 0 is used twice"},
        {level(swap("\"Radius\": 3", "\"Radius\": 0")), "Level/Mines/M1 (SceneMarker).Radius: a footprint needs a positive radius"},
        {level(swap("\"Kind\": \"WalkPoint\"", "\"Kind\": \"Walkpoint\"")), "Level/Mines/M1/W (SceneMarker).Kind: unknown kind 'Walkpoint'"},
        {level(mine, R"(,{"Name": "Lost", "Components": [{"Type": "SceneMarker", "Kind": "WalkPoint"}]})"),
         "Level/Lost (SceneMarker).Kind: a WalkPoint stands under a MiningPoint"},
        {level(mine, R"(,{"Name": "G2", "Components": [{"Type": "SceneMarker", "Kind": "Ground"}]})"),
         "Level/G2 (SceneMarker).Kind: a second Ground (the first is Level/Ground)"},
        {level(mine, R"(,{"Name": "C", "Components": [{"Type": "SceneMarker", "Kind": "CleaningPoint", "Index": 1}]})"),
         "Level/C (SceneMarker).Index: index 0 is missing"},
        {level(mine, R"(,{"Name": "P", "Components": [{"Type": "SceneMarker", "Kind": "PropGroup", "Settings": {"Props": ["Tree"], "Radius": 1, "PropsDensity": 0.1, "MinMaxScale": [2, 1]}}]})"),
         "Level/P (SceneMarker).Settings.MinMaxScale: expected 0 < min <= max"},
        {level(mine, R"(,{"Name": "G", "Components": [{"Type": "SceneMarker", "Kind": "PartGroup"}], "Children": [{"Name": "A", "Components": [{"Type": "SceneMarker", "Kind": "Part", "Settings": {"UpgradeId": "U"}}]}]})"),
         "Level/G (SceneMarker): a part group needs one part with \"IsDefault\": true"},
    };
    for (const Case& c : cases) {
        // Read takes no argument and looks at the scene as it stands, so the objects of the
        // previous case have to go first.
        FrameLoop::Reset();
        // Outside the try on purpose: these texts are well-formed scenes, and the refusal has to
        // come from Read.
        SceneFile::Build(c.text);
        try {
            LevelDescription::Read();
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << c.message;
        } catch (const FormatException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }

    // The file itself: settings of the wrong shape, unknown members, unknown effects.
    const Case files[] = {
        {R"({"Objects": [{"Name": "A", "Components": [{"Type": "SceneMarker", "Radius": "big"}]}]})",
         "Objects[0].Components[0].Radius: expected a number"},
        {R"({"Objects": [{"Name": "A", "Components": [{"Type": "SceneMarker", "Radios": 2}]}]})",
         "Objects[0].Components[0].Radios: unknown member"},
        {R"({"Objects": [{"Name": "A", "Components": [{"Type": "BoxCollider", "Layer": "Sky"}]}]})",
         "Objects[0].Components[0].Layer: expected a layer name or a number from 0 to 31"},
        {R"({"Objects": [{"Name": "A", "Components": [{"Type": "ParticleSystem", "Effect": "Nope"}]}]})",
         "Objects[0].Components[0].Effect: Effects/Nope is missing"},
        {R"({"Objects": [{"Name": "A", "Components": [{"Radius": 2}]}]})",
         "Objects[0].Components[0]: expected a component name or {\"Type\": name, ...}"},
    };
    // Here Build itself must throw, so Read is not called. The messages give the position in the
    // JSON, such as Objects[0].Components[0], and not a path of object names.
    for (const Case& c : files) {
        try {
            SceneFile::Build(c.text);
            ADD_FAILURE() << c.message;
        } catch (const FormatException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

} // namespace
