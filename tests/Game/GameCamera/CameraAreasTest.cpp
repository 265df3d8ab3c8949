/*
 * Checks where the camera's movement limits come from: an area computed from a list of points, an
 * area kept by a provider component, and the settings stored in the shipped level. The tests get
 * an area from a provider, hand it to the scene's controller with SetData where limits matter, and
 * read the result back through GetCurrentLimits and ApplyLimits. The last test feeds small JSON
 * blocks to the reader and compares the error texts exactly, so a reworded message fails here.
 */
#include <gtest/gtest.h>

#include "Game/GameCamera/CameraLevelSettings.h"
#include "Game/GameCamera/CameraTestScene.h"
#include "Navigation/NavMesh.h"
#include "Game/GameLevel/LevelDescription.h"
#include "Scene/SceneFile.h"
#include "Scene/SceneMarker.h"
#include "SceneComponents/WorldSceneComponents.h"

namespace Game::Testing {
namespace {

// Hands out the area it was given, as built.
class GivenArea : public CameraSettingsProvider {
public:
    std::shared_ptr<CameraAreaSettings> Area;
    std::shared_ptr<CameraAreaSettings> GetSettings() override { return Area; }
};

class CameraAreasTest : public ::testing::Test {
protected:
    CameraTestScene scene;
    // The four offsets differ, so a mix-up between them shows: the centre moves by (-5, -5), the
    // lowest rectangle by a further 2 on both axes, and the rectangles exceed the spread of the
    // points by 10 at the bottom and 4 at the top.
    LevelCameraSettingsProvider* Level() {
        auto* p = platform::GameObject::Create("Level")->AddComponent<LevelCameraSettingsProvider>();
        p->_centerOffset = {-5, -5};
        p->_bottomOffset = 2;
        p->_sizeExtraTop = 4;
        p->_sizeExtraBottom = 10;
        return p;
    }
};

// The limits surround the base the player has, grow with it, and the zoom range opens up
// with the share of points owned or buyable.
TEST_F(CameraAreasTest, TheLevelAreaSurroundsTheOpenPointsAndGrowsWithThem) {
    LevelCameraSettingsProvider* level = Level();
    auto* given = platform::GameObject::Create("Given")->AddComponent<GivenArea>();
    struct Case {
        std::vector<glm::vec3> points;
        int count;
        glm::vec2 centre, bottomSize;
        float maxSize;
    };
    // In the second case x runs from 20 to 40 and z from -10 to 30, so the middle (30, 10) moves
    // to (25, 5) and the size is 20 + 10 by 40 + 10. Two of 4 points give a largest zoom of 10 +
    // 20 * 2 / 4 = 20.
    const Case cases[] = {
        {{{20, 0, 30}}, 4, {15, 25}, {10, 10}, 15},
        {{{20, 0, 30}, {40, 0, -10}}, 4, {25, 5}, {30, 50}, 20},
        {{{20, 0, 30}, {40, 0, -10}, {0, 0, 0}, {-20, 0, 10}}, 4, {5, 5}, {70, 50}, 30},
        {{}, 4, {-8, 3}, {10, 10}, 10},   // no point: around the stock building
        {{}, 0, {-8, 3}, {10, 10}, 10},   // nothing at all: no division by zero
    };
    for (const auto& c : cases) {
        auto area = level->BuildArea(c.points, c.count, {-3, 0, 8});
        ASSERT_TRUE(area);
        EXPECT_FLOAT_EQ(area->MaxOrthographicSize, c.maxSize);
        EXPECT_FLOAT_EQ(area->MinOrthographicSize, 10.0f);
        EXPECT_TRUE(area->IsOrthographic);
        EXPECT_EQ(area->BottomRect.Size, c.bottomSize);
        EXPECT_EQ(area->TopRect.Size, c.bottomSize - glm::vec2(6.0f));
        given->Area = area;
        scene.Controller->SetData(given);
        // Limits at the lowest and the highest flight, centred on the base (plus offsets).
        const CameraMovementRect bottom = scene.Controller->GetCurrentLimits(40.0f);
        const CameraMovementRect top = scene.Controller->GetCurrentLimits(50.0f);
        EXPECT_FLOAT_EQ(top.Center.x, c.centre.x);
        EXPECT_FLOAT_EQ(top.Center.z, c.centre.y);
        EXPECT_FLOAT_EQ(bottom.Center.x, c.centre.x + 2.0f);
        EXPECT_FLOAT_EQ(bottom.Center.z, c.centre.y + 2.0f);
        // Height 0 is raised to 40, so the bottom rectangle applies: in the first case x = 1000
        // stops at 15 + 2 + 10 / 2 = 22.
        const glm::vec3 clamped = scene.Controller->ApplyLimits({1000, 0, -1000});
        EXPECT_FLOAT_EQ(clamped.y, 40.0f);
        EXPECT_FLOAT_EQ(clamped.x, c.centre.x + 2.0f + c.bottomSize.x / 2.0f);
    }
}

TEST_F(CameraAreasTest, WithoutTheMiningPointsViewsThereIsNoLevelArea) {
    EXPECT_EQ(Level()->GetSettings(), nullptr);
}

TEST_F(CameraAreasTest, TheLootBoxAreaIsOneRecordFollowingItsObject) {
    auto first = scene.Provider->GetSettings();
    scene.Provider->transform().SetPosition({3, 4, 5});
    auto second = scene.Provider->GetSettings();
    // Whoever holds the first pointer sees the new zero point too, because the second call updates
    // that record and makes no copy.
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(second->AreaZeroPoint, glm::vec3(3, 4, 5));
}

TEST_F(CameraAreasTest, TheShippedLevelCarriesTheCameraBlock) {
    platform::RegisterWorldSceneComponents();
    Game::LevelDescription::Load("GameLevel");
    auto host = platform::GameObject::Create("Installer");
    // Start from a negative fade: the positive value expected below can then only come from the
    // set-up call.
    scene.Controller->_inertiaFade = -1.0f;
    LevelCameraSettingsProvider* provider = CameraLevelSettings::SetUpLevelProvider(*host, scene.Controller);
    EXPECT_EQ(&provider->gameObject(), &platform::GameObject::Find("Camera")->transform().gameObject());
    EXPECT_EQ(CameraLevelSettings::SetUpLevelProvider(*host, scene.Controller), provider);
    EXPECT_GT(scene.Controller->_inertiaFade, 0.0f);
    EXPECT_EQ(provider->_startRotation, glm::vec3(50, 45, 0));
    EXPECT_FLOAT_EQ(scene.Controller->_scrollCurve.Evaluate(0.5f), 0.5f);
    // The registered components and the navigation mesh are not owned by the fixture, so they are
    // cleared by hand for the tests that follow.
    platform::SceneComponents::Reset();
    platform::NavMesh::Clear();
}

TEST_F(CameraAreasTest, AMalformedBlockNamesThePlace) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"InertiaFade": "fast"})", "Cam.Controller.InertiaFade: expected a number"},
        {R"({"InertiaFade": 0})", "Cam.Controller.InertiaFade: expected a positive number"},
        {R"({"Speed": 1})", "Cam.Controller.Speed: unknown member"},
        {R"({"InteractiveLayers": ["Nowhere"]})", "Cam.Controller.InteractiveLayers: expected a list of layer names"},
        {R"({"ScrollCurve": [[0, 0]]})", "Cam.Controller.ScrollCurve: expected at least two [time, value] keys"},
    };
    for (const auto& c : cases) {
        try {
            CameraLevelSettings::ReadController(platform::json::Json::parse(c.json), "Cam.Controller", *scene.Controller);
            // Reached only when ReadController accepts the block.
            ADD_FAILURE() << c.json;
        } catch (const platform::FormatException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

} // namespace
} // namespace Game::Testing
