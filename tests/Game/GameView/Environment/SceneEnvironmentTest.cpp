// The scene environment: footprint geometry, patches by radius, the fog ring, props shown
// and hidden by discs and roads, the zone radius, and the controller at load and on unlocks.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Base/Exceptions.h"
#include "Game/GameView/Environment/EnvironmentGeometry.h"
#include "Game/GameView/Environment/EnvironmentTestScene.h"
#include "RenderFeatures/ColorBlit.h"
#include "RenderFeatures/TerrainMask.h"

namespace Game::Testing {
namespace {

namespace geometry = EnvironmentGeometry;

// Shortens the setup of a prop group: the names it covers and the one radius they share.
ScenePropsList Group(std::vector<std::string> props, float radius) {
    ScenePropsList g;
    g.Props = std::move(props);
    g.Radius = radius;
    return g;
}

TEST(EnvironmentGeometry, SegmentsAndRectanglesMeetCirclesByTheTrueDistance) {
    struct Case {
        const char* Name;
        glm::vec2 P1, P2, Centre;
        float Radius;
        bool Touches;
    };
    // The two near cases that miss the axis have a distance of about 0.707: (-0.5, -0.5) from the
    // end point and (5, 4) from the diagonal. The point past the end lies on the road's line but
    // 1.5 from its end, so a test against the endless line would wrongly accept it.
    const Case cases[] = {
        {"over the middle of an axis-parallel road", {0, 0}, {10, 0}, {5, 0.5f}, 1.0f, true},
        {"over the middle of a vertical road", {0, 0}, {0, 10}, {0.9f, 5}, 1.0f, true},
        {"beside the middle, out of reach", {0, 0}, {10, 0}, {5, 1.5f}, 1.0f, false},
        {"near an end point", {0, 0}, {10, 10}, {-0.5f, -0.5f}, 1.0f, true},
        {"past the end, in line", {0, 0}, {10, 0}, {11.5f, 0}, 1.0f, false},
        {"over a diagonal", {0, 0}, {10, 10}, {5, 4}, 1.0f, true},
        {"a zero-length segment is its point", {2, 2}, {2, 2}, {2.5f, 2}, 1.0f, true},
    };
    for (const Case& c : cases) EXPECT_EQ(geometry::SegmentTouchesCircle(c.P1, c.P2, c.Centre, c.Radius), c.Touches) << c.Name;

    // A road from (0, 0) to (20, 0), 2 wide.
    const glm::vec2 q1{0, -1}, q2{0, 1}, q3{20, 1}, q4{20, -1};
    EXPECT_TRUE(geometry::CircleTouchesRectangle({10, 0}, 0.1f, q1, q2, q3, q4)) << "inside";
    // The centre is 0.5 outside the long edge and far from every corner, so only a distance to the
    // edge itself finds the contact. The next circle is 1.0 away with a radius of 0.5 and misses.
    EXPECT_TRUE(geometry::CircleTouchesRectangle({10, 1.5f}, 0.6f, q1, q2, q3, q4)) << "over the long edge's middle";
    EXPECT_FALSE(geometry::CircleTouchesRectangle({10, 2}, 0.5f, q1, q2, q3, q4));
    // The distance 3 equals 1 + 2, so the comparison has to include equality.
    EXPECT_TRUE(geometry::CirclesTouch({0, 0}, 1, {3, 0}, 2)) << "touching at one point counts";
}

// Each limit belongs to the larger shape: below 3 a hexagon, from 3 an octagon, from 5 the
// 16-sided circle, from 15 the 32-sided one. The cases sit on a limit or just below it.
TEST(SceneEnvironmentView, PatchShapeAndScaleFollowTheRadius) {
    EnvironmentTestScene scene;
    scene.View->Init();
    struct Case {
        float Radius;
        const char* Shape;
    };
    const Case cases[] = {{2.99f, "Hexagon"}, {3.0f, "Octagon"}, {4.99f, "Octagon"}, {5.0f, "Circle16"},
                          {14.99f, "Circle16"}, {15.0f, "Circle32"}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The discs lie 40 apart along x, so the position check also tells which call produced a
        // patch.
        glm::vec3 at(static_cast<float>(i) * 40.0f, 0, 7);
        scene.View->ClearCircleInstantly(at, cases[i].Radius);
        auto patches = scene.ActivePatches();
        // Earlier patches stay active, so the count grows by one per disc. It is an ASSERT because
        // back() below needs a patch to exist.
        ASSERT_EQ(patches.size(), i + 1) << cases[i].Radius;
        platform::MeshRenderer* patch = patches.back();
        EXPECT_EQ(patch->gameObject().name(), cases[i].Shape) << cases[i].Radius;
        // A patch is drawn 0.2 larger than the radius asked for, so radius 3.0 gives a scale of
        // 3.2.
        EXPECT_NEAR(patch->transform().localScale().x, cases[i].Radius + 0.2f, 1e-4f) << cases[i].Radius;
        EXPECT_NEAR(patch->transform().position().x, at.x, 1e-4f);
        EXPECT_NEAR(patch->transform().position().z, 7.0f, 1e-4f);
        // The jitter goes to the patch's own copy: the shared shape stays as it was.
        EXPECT_NE(patch->sharedMesh().get(), platform::GroundShapes::Hexagon().get());
    }
    // Nothing for a zero disc or a zero-length road.
    scene.View->ClearCircleInstantly({0, 0, 0}, 0.0f);
    // The two ends differ only in height, so on the ground the road has no length.
    scene.View->ClearLineInstantly({3, 0, 3}, {3, 5, 3}, 2.0f);
    EXPECT_EQ(scene.ActivePatches().size(), std::size(cases));
    EXPECT_TRUE(FogOfWarPass::Enabled);
    EXPECT_FLOAT_EQ(TerrainMaskResources::TerrainMatrix[0][0], 160.0f);
    // Destroying the object without any other call must be enough to switch the fog pass off, as
    // the flag is static and outlives the view.
    platform::GameObject::Destroy(&scene.View->gameObject());
    EXPECT_FALSE(FogOfWarPass::Enabled) << "the fog blit stops with the view";
}

TEST(SceneEnvironmentView, FogRingRadiiAndMeshes) {
    struct Case {
        float Distance, MaxCleanRadius;
        float Explored;  // R
        int Hexagons;
    };
    // m = max clean radius, set through one clean group; a negative extra radius lets a
    // building lie beyond R - 6 and get its own hexagon.
    const Case cases[] = {{0, 0, 15, 0}, {40, 2, 48, 0}, {5, 1, 15, 0}, {30, -8, 28, 1}};
    for (const Case& c : cases) {
        EnvironmentTestScene scene;
        scene.View->Init();
        // A group can only supply a positive m here, so the negative case goes through the extra
        // radius instead.
        if (c.MaxCleanRadius > 0) scene.View->_cleanPropsSettings = {Group({"Props/Tree_01"}, c.MaxCleanRadius)};
        if (c.MaxCleanRadius < 0) scene.View->_propsCleanAreaExtraAdd = c.MaxCleanRadius;
        scene.View->SetupFogOfWar({2, 3}, c.Distance, {{2, 3}, {2 + c.Distance, 3}});
        glm::vec4 fow = platform::Shader::GetGlobalVector("_FowCircle");
        EXPECT_FLOAT_EQ(fow.x, 2);
        EXPECT_FLOAT_EQ(fow.y, 3);
        // The shader receives the outer edge of the ring, which lies 10 beyond the explored radius
        // R.
        EXPECT_FLOAT_EQ(fow.z, c.Explored + 10) << c.Distance;
        std::vector<std::pair<std::string, float>> active;
        for (platform::MeshRenderer* r : scene.View->fowRenderers())
            if (r->gameObject().activeSelf())
                active.emplace_back(r->sharedMesh()->name(), r->transform().localScale().x);
        // Two meshes are there in each case, the outer circle and then the octagon at R. Hexagons
        // come on top, and the checks by index below depend on this order.
        ASSERT_EQ(active.size(), 2u + static_cast<size_t>(c.Hexagons)) << c.Distance;
        EXPECT_EQ(active[0].first, platform::GroundShapes::Circle32()->name());
        EXPECT_FLOAT_EQ(active[0].second, c.Explored + 10);
        EXPECT_EQ(active[1].first, platform::GroundShapes::Octagon()->name());
        EXPECT_FLOAT_EQ(active[1].second, c.Explored);
        // A rebuild reuses the pool: no more fog meshes than one build needs.
        size_t pooled = scene.View->fowRenderers().size();
        // The same arguments again, so any growth of the pool could only come from meshes that
        // were not reused.
        scene.View->SetupFogOfWar({2, 3}, c.Distance, {{2, 3}, {2 + c.Distance, 3}});
        EXPECT_EQ(scene.View->fowRenderers().size(), pooled);
    }
}

// A dirty prop is hidden when it lies within the clearing's radius plus the average group radius
// plus its own; a clean one is shown within the clearing's radius plus its own. The gap between
// the two keeps dirt away from the props that appear at the edge.
TEST(SceneEnvironmentView, DiscsAndRoadsHideDirtPropsWiderThanTheyShowCleanOnes) {
    EnvironmentTestScene scene;
    scene.View->_cleanPropsSettings = {Group({"A", "B", "C"}, 2.0f)};  // average (0+2+2+2)/4 = 1.5
    scene.View->Init();
    // Reach for dirt is 4 + 1.5 + 0.5 = 6.0. This prop sits exactly on it and still counts, while
    // the one at 6.2 stays.
    ScenePropsObject* dirtyNear = scene.Prop(false, {6.0f, 0}, 0.5f);   // within 4 + 1.5 + 0.5
    ScenePropsObject* dirtyFar = scene.Prop(false, {6.2f, 0}, 0.5f);
    // Reach for clean props is 4 + 0.5 = 4.5, so 4.4 is shown and 5.0 stays hidden.
    ScenePropsObject* cleanIn = scene.Prop(true, {4.4f, 0}, 0.5f);
    ScenePropsObject* cleanOut = scene.Prop(true, {5.0f, 0}, 0.5f);
    scene.View->ClearCircleInstantly({0, 0, 0}, 4.0f);
    EXPECT_FALSE(dirtyNear->IsActive());
    EXPECT_TRUE(dirtyFar->IsActive());
    EXPECT_TRUE(cleanIn->IsActive());
    EXPECT_FALSE(cleanOut->IsActive());

    // A road along x from (20, 0) to (40, 0), half width 1: props over its middle are reached.
    ScenePropsObject* dirtyOnRoad = scene.Prop(false, {30, 2.9f}, 0.5f);  // 1 + 1.5 + 0.5 > 2.9
    // For the road the clean reach is 1 + 0.5 = 1.5, and the two props at 1.4 and 1.6 lie on
    // either side of it.
    ScenePropsObject* cleanOnRoad = scene.Prop(true, {30, 1.4f}, 0.5f);
    ScenePropsObject* cleanBeside = scene.Prop(true, {30, 1.6f}, 0.5f);
    scene.View->ClearLineInstantly({20, 0, 0}, {40, 0, 0}, 1.0f);
    EXPECT_FALSE(dirtyOnRoad->IsActive()) << "a dirty prop over the middle of the road is cleared";
    EXPECT_TRUE(cleanOnRoad->IsActive());
    EXPECT_FALSE(cleanBeside->IsActive());
    auto strips = scene.ActivePatches("Quad");
    ASSERT_EQ(strips.size(), 1u);
    // The strip is centred between the ends, (20 + 40) / 2 = 30. Its x scale is the full width,
    // twice the half width passed in, and its z scale is the length plus a small overlap, here
    // 0.25.
    EXPECT_NEAR(strips[0]->transform().position().x, 30.0f, 1e-4f);
    EXPECT_NEAR(strips[0]->transform().localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(strips[0]->transform().localScale().z, 20.25f, 1e-4f);
}

TEST(SceneEnvironmentView, AnimatedPropsGrowOnceAndRoadsGrowOutOfTheStockBuilding) {
    EnvironmentTestScene scene;
    scene.View->Init();
    ScenePropsObject* tree = scene.Prop(true, {2, 0}, 0.5f);
    // A scale other than 1 shows whether the animation returns to the prop's own size or just to a
    // default.
    tree->transform().SetLocalScale(glm::vec3(1.3f));
    scene.View->ClearCircle({0, 0, 0}, 5.0f);
    EXPECT_TRUE(tree->IsActive());
    EXPECT_FLOAT_EQ(tree->transform().localScale().x, 0.0f) << "starts from nothing";
    // Five frames are about 0.08 s, so the tree is still partly grown when the second disc
    // arrives. If its current scale were taken as the target now, it would end up too small.
    scene.Frame(5);
    // A second disc while it grows neither restarts it nor takes its true size away.
    tree->gameObject().SetActive(false);  // as a reload of the same frame would find it
    scene.View->ClearCircle({0, 0, 0}, 5.0f);
    scene.Frame(40);
    EXPECT_NEAR(tree->transform().localScale().x, 1.3f, 1e-4f) << "back at its own scale, not left at 0";

    // The road starts at its far end (the stock building) with no length and reaches it in 0.3 s.
    scene.View->ClearLine({20, 0, 0}, {0, 0, 0}, 1.0f);
    platform::MeshRenderer* strip = scene.ActivePatches("Quad").back();
    EXPECT_NEAR(strip->transform().position().x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(strip->transform().localScale().z, 0.0f);
    // Nine frames are 0.15 s, half of the growth. The bounds are wide, so the check does not
    // depend on the easing curve.
    scene.Frame(9);
    EXPECT_GT(strip->transform().localScale().z, 0.5f);
    EXPECT_LT(strip->transform().localScale().z, 20.0f);
    // 21 frames in all are 0.35 s, just past the 0.3 s the road takes. The strip's centre has by
    // then moved from the start to the middle, x = 10.
    scene.Frame(12);
    EXPECT_NEAR(strip->transform().localScale().z, 20.25f, 1e-3f);
    EXPECT_NEAR(strip->transform().position().x, 10.0f, 1e-3f);
}

TEST(SceneEnvironmentViewController, ZoneRadiusByUnlockedCount) {
    using Row = Definitions::Common::CleanZoneProgressStepDef;
    // Each row is an unlocked count and a radius. The last row whose count has been reached
    // applies: 4 unlocked picks {3, 14}, 2 still picks {0, 10}, and 99 stays on the final row.
    const std::vector<Row> rows{{0, 10}, {3, 14}, {6, 20}};
    struct Case {
        int Unlocked;
        float Radius;
    };
    for (Case c : {Case{4, 14}, Case{6, 20}, Case{2, 10}, Case{0, 10}, Case{99, 20}})
        EXPECT_FLOAT_EQ(SceneEnvironmentViewController::ZoneRadius(rows, c.Unlocked), c.Radius) << c.Unlocked;
    // No row reached: the first one, with a warning, instead of failing the level.
    EXPECT_FLOAT_EQ(SceneEnvironmentViewController::ZoneRadius({{2, 12}, {5, 18}}, 1), 12.0f);
    // With no rows there is nothing to fall back on, so this is an error and not a default radius.
    EXPECT_THROW(SceneEnvironmentViewController::ZoneRadius({}, 1), platform::InvalidOperationException);
}

// Runs the real controller against the fake world: a stock building at the origin and three mines
// at distances 20, 30 and 45. Each test sets what is owned first and then calls Init itself.
class EnvironmentControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_shared<FakeEnvironmentWorld>();
        world->View = scene.View;
        world->Stock = EnvironmentTestScene::Footprint("Stock", {0, 0}, 5);
        world->Mines = {{"Mine_01", EnvironmentTestScene::Footprint("Mine_01", {20, 0}, 3)},
                        {"Mine_02", EnvironmentTestScene::Footprint("Mine_02", {0, 30}, 3)},
                        {"Mine_03", EnvironmentTestScene::Footprint("Mine_03", {-45, 0}, 3)}};
        // Two steps only: radius 8 from the start and 12 from two unlocked mines, so a single
        // unlock is enough to change the zone.
        controller = std::make_unique<SceneEnvironmentViewController>(
            world, std::vector<Definitions::Common::CleanZoneProgressStepDef>{{0, 8}, {2, 12}});
    }
    // Also runs after a test that has called Uninit itself, so Uninit must tolerate a second call.
    void TearDown() override { controller->Uninit(); }
    // This is the ring's outer edge, R + 10, not the explored radius.
    float FogRadius() const { return platform::Shader::GetGlobalVector("_FowCircle").z; }
    // Looks for a disc centred on the point. Road strips are skipped, because their centre is the
    // middle of a road and says nothing about a cleared place.
    bool PatchAt(glm::vec2 at) const {
        for (platform::MeshRenderer* r : scene.ActivePatches())
            if (r->gameObject().name() != "Quad" && glm::distance(glm::vec2(r->transform().position().x, r->transform().position().z), at) < 1e-3f)
                return true;
        return false;
    }

    // The scene is declared first and so destroyed last; the controller goes before the world and
    // the view it works on.
    EnvironmentTestScene scene;
    std::shared_ptr<FakeEnvironmentWorld> world;
    std::unique_ptr<SceneEnvironmentViewController> controller;
};

TEST_F(EnvironmentControllerTest, LoadClearsWhatIsOwnedAndUnlocksGrowTheLandAndTheFog) {
    auto* factory = EnvironmentTestScene::Footprint("CleaningFactory", {-15, -15}, 4);
    world->Facilities = {factory};  // unlocked before the reload
    world->Unlocked = {"Mine_01"};
    world->Available = {"Mine_02"};
    // Stands beside the middle of the road from the stock building to Mine_01, and it can show
    // whether loading animates props.
    ScenePropsObject* roadTree = scene.Prop(true, {10, 0.5f}, 0.5f);
    controller->Init();
    EXPECT_TRUE(PatchAt({20, 0})) << "the owned mine's patch";
    EXPECT_TRUE(PatchAt({-15, -15})) << "the cleaning factory is cleared after a reload";
    EXPECT_FALSE(PatchAt({0, 30})) << "an available mine widens the fog but is not cleared";
    EXPECT_EQ(scene.ActivePatches("Quad").size(), 2u) << "roads from the factory and the mine (the stock's own has no length)";
    EXPECT_FLOAT_EQ(roadTree->transform().localScale().x, 1.0f) << "shown at once, not grown";
    // Reaching full scale without a single frame having run is what separates the load from a
    // later unlock.
    EXPECT_TRUE(roadTree->IsActive());
    // Farthest point 30 (Mine_02) and no clean props: R = 36, the ring 46; the factory is inside.
    EXPECT_FLOAT_EQ(FogRadius(), 46.0f);
    // The factory is about 21.2 from the centre, and FogRadius() - 10 gives back R = 36.
    EXPECT_LT(glm::distance(glm::vec2(-15, -15), glm::vec2(0, 0)), FogRadius() - 10);

    // Unlocking the far mine: a patch there, a road growing from the stock, a wider zone and fog.
    world->Unlocked.push_back("Mine_03");
    size_t before = scene.ActivePatches().size();
    // The id is already in Unlocked when the event is raised, as the zone radius follows from the
    // count: two unlocked mines pick the step {2, 12}.
    world->OnMiningPointUnlocked.Invoke(std::string("Mine_03"));
    EXPECT_TRUE(PatchAt({-45, 0}));
    EXPECT_TRUE(PatchAt({0, 0}));
    // The zone's disc is the last patch added, with a scale of 12 + 0.2.
    EXPECT_FLOAT_EQ(scene.ActivePatches().back()->transform().localScale().x, 12.2f) << "zone of 2 mines: radius 12";
    // The three new patches are the mine's disc, its road and the wider zone.
    EXPECT_EQ(scene.ActivePatches().size(), before + 3);
    // The farthest point is now 45 away, so R = 45 + 6 = 51 and the ring ends at 61.
    EXPECT_FLOAT_EQ(FogRadius(), 61.0f);
    platform::MeshRenderer* road = scene.ActivePatches("Quad").back();
    EXPECT_FLOAT_EQ(road->transform().localScale().z, 0.0f) << "the road starts at the stock building";
    scene.Frame(25);
    // The road is 45 long and the overlap here is 0.75, against 0.25 for the roads of half width 1
    // in the view tests, so the overlap is not a fixed amount.
    EXPECT_NEAR(road->transform().localScale().z, 45.75f, 1e-3f);

    // After Uninit, unlocks change nothing.
    controller->Uninit();
    before = scene.ActivePatches().size();
    // The event is still raised on the world, so an unchanged patch count shows that the
    // controller no longer listens.
    world->OnFacilityBuildingUnlocked.Invoke(EnvironmentTestScene::Footprint("Craft", {10, 10}, 3));
    EXPECT_EQ(scene.ActivePatches().size(), before);
}

} // namespace
} // namespace Game::Testing
