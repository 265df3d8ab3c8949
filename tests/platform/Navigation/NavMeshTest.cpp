/*
 * Tests path finding and agent movement on a walkable grid with circular obstacles. The grid is
 * built either from obstacle components in the scene or from a list of circles, and agents then
 * advance only as the headless backend is stepped. One test walks round a wall, one covers
 * unreachable targets and sampling, one moves a disabled agent, and the last compares the grid
 * cell by cell with the direct walkability check.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "Navigation/NavMesh.h"
#include "Scene/GameObject.h"

namespace {

using namespace platform;

class NavMeshTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::Reset(); }
    // The navigation mesh is reached through static calls and outlives a test, so it is cleared
    // here to keep it from the next one.
    void TearDown() override {
        NavMesh::Clear();
        FrameLoop::Reset();
    }
    HeadlessBackend backend;
};

// Distance over the ground, ignoring height: from (3, 5, 0) to (0, 0, 4) it is 5.
float Flat2(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

TEST_F(NavMeshTest, AnAgentWalksAroundObstaclesStopsWithZeroVelocityAndTurns) {
    // A wall of footprints across the middle, with a gap at its far end.
    auto wall = [](float z) {
        auto go = GameObject::Create("Rock");
        go->transform().SetLocalPosition({0, 0, z});
        go->AddComponent<NavMeshObstacle>()->SetRadius(1.5f);
    };
    // Seven rocks, from z = -9 to z = 6. Widened by the agent's radius each reaches 1.9, more than
    // half the 2.5 between them, so no gap opens in the row. The last one ends at 7.9, and the way
    // round lies between there and the edge at 10.
    for (float z = -9; z <= 6; z += 2.5f) wall(z);
    // The rocks must exist before this call, since the mesh is built from the obstacles in the
    // scene.
    NavMesh::BuildFromScene({.center = {0, 0, 0}, .size = {20, 20}, .cellSize = 0.25f, .agentRadius = 0.4f});

    auto bot = GameObject::Create("Bot");
    bot->transform().SetLocalPosition({-5, 0, 0});
    auto* agent = bot->AddComponent<NavMeshAgent>();
    agent->speed = 4;
    agent->acceleration = 10;
    agent->angularSpeed = 720;
    const glm::vec3 target{5, 0, 0};
    ASSERT_TRUE(agent->SetDestination(target));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_GT(agent->pathCorners().size(), 2u);  // not straight through the wall

    float closest = 1e9f;
    bool moved = false;
    int frames = 0;
    // Frames before the first movement do not end the loop, even if the agent has no path yet. The
    // limit is about 33 seconds, while a detour of some 19 units at speed 4 takes about 5, so only
    // a stuck agent reaches it.
    for (; frames < 2000 && (agent->hasPath() || !moved); ++frames) {
        backend.Step(1.0 / 60);
        moved = moved || glm::length(agent->velocity()) > 0.0f;
        for (float z = -9; z <= 6; z += 2.5f) closest = std::min(closest, Flat2(bot->transform().position(), {0, 0, z}));
        ASSERT_LE(glm::length(agent->velocity()), agent->speed + 1e-4f);
    }
    EXPECT_LT(frames, 2000);
    EXPECT_GE(closest, 1.5f + 0.4f - 1e-3f);  // never inside a widened footprint
    EXPECT_LT(Flat2(bot->transform().position(), target), 1e-3f);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));  // exactly zero
    // One more step shows that the agent stays at rest after arriving.
    backend.Step(1.0 / 60);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
    // It faces the way it came in on: along its last leg, up the map.
    const glm::vec3 forward = bot->transform().rotation() * glm::vec3(0, 0, 1);
    EXPECT_GT(forward.x, 0.0f);

    // A stopping distance leaves it that far short.
    agent->stoppingDistance = 1.0f;
    // It starts near (5, 0, 0), so it should halt near z = 4.
    ASSERT_TRUE(agent->SetDestination({5, 0, 5}));
    for (int i = 0; i < 600 && agent->hasPath(); ++i) backend.Step(1.0 / 60);
    EXPECT_NEAR(Flat2(bot->transform().position(), {5, 0, 5}), 1.0f, 0.05f);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
}

TEST_F(NavMeshTest, UnreachablePointsArePartialAndSamplingFindsTheNearestWalkablePoint) {
    // A ring of footprints closes a pen around (0, 0).
    std::vector<NavMeshCircle> ring;
    // Neighbouring centres are 2 * 6 * sin(pi / 16), about 2.34, apart, and circles of radius 1.5
    // overlap at that spacing, so the ring has no opening.
    for (int i = 0; i < 16; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 16.0f;
        ring.push_back({{6 * std::cos(a), 6 * std::sin(a)}, 1.5f});
    }
    // Stands apart from the ring and serves the sampling checks below.
    ring.push_back({{15, 15}, 2.0f});
    NavMesh::Build({.center = {0, 1, 0}, .size = {40, 40}, .cellSize = 0.5f, .agentRadius = 0.5f}, ring);

    NavMeshPath path;
    // An unreachable target still returns true with a path; only the status tells that it stops
    // short.
    ASSERT_TRUE(NavMesh::CalculatePath({-15, 1, 0}, {0, 1, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // With the circles widened to 2, the free pocket inside ends about 4 units from the centre and
    // open ground begins about 7.5 out.
    EXPECT_GT(glm::length(path.corners.back() - glm::vec3(0, 1, 0)), 4.0f);  // stops outside the pen
    ASSERT_TRUE(NavMesh::CalculatePath({-15, 1, 0}, {18, 1, -18}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_EQ(path.corners.back(), glm::vec3(18, 1, -18));

    auto bot = GameObject::Create("Bot");
    bot->transform().SetLocalPosition({-15, 1, 0});
    auto* agent = bot->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({0, 1, 0}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    for (int i = 0; i < 1200 && agent->hasPath(); ++i) backend.Step(1.0 / 30);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
    EXPECT_GT(glm::length(bot->transform().position()), 6.0f);

    // Sampling: inside a footprint goes to its widened edge; beyond the limit is refused.
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({15.5f, 1, 15}, hit, 25));
    EXPECT_NEAR(glm::length(glm::vec2(hit.position.x - 15, hit.position.z - 15)), 2.5f, 1e-2f);
    EXPECT_GT(hit.position.x, 15.0f);
    EXPECT_FLOAT_EQ(hit.position.y, 1.0f);
    // The point is 0.5 from the circle's centre and the widened edge is at 2.5, so the nearest
    // walkable point is 2 away, beyond a limit of 1.
    EXPECT_FALSE(NavMesh::SamplePosition({15.5f, 1, 15}, hit, 1.0f));
    // The rectangle reaches 20 from its centre and its ground is at height 1, hence the expected
    // (20, 1, 0).
    ASSERT_TRUE(NavMesh::SamplePosition({30, 4, 0}, hit, 25));  // off the edge: onto it, and down
    EXPECT_EQ(hit.position, glm::vec3(20, 1, 0));
    NavMesh::Clear();
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 25));
    EXPECT_FALSE(agent->SetDestination({1, 1, 1}));
}

TEST_F(NavMeshTest, MovingTheObjectWhileTheAgentIsDisabledIsAWarp) {
    // No agent radius is given; the bound of 2.5 below counts on a default of at least 0.5 on top
    // of the footprint's 2.
    NavMesh::Build({.center = {0, 0, 0}, .size = {20, 20}}, std::vector<NavMeshCircle>{{{0, 0}, 2.0f}});
    auto bot = GameObject::Create("Bot");
    bot->transform().SetLocalPosition({-8, 0, 0});
    auto* agent = bot->AddComponent<NavMeshAgent>();
    agent->SetEnabled(false);
    bot->transform().SetPosition({0.5f, 3, 0});  // inside the footprint and above the ground
    agent->SetEnabled(true);
    ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
    // A single step must already have brought the agent out of the footprint and down to the
    // ground.
    backend.Step(1.0 / 60);
    EXPECT_GE(glm::length(glm::vec2(bot->transform().position().x, bot->transform().position().z)), 2.5f - 1e-3f);
    EXPECT_FLOAT_EQ(bot->transform().position().y, 0.0f);
    EXPECT_TRUE(agent->hasPath());
    for (int i = 0; i < 1200 && agent->hasPath(); ++i) backend.Step(1.0 / 60);
    EXPECT_LT(Flat2(bot->transform().position(), {8, 0, 8}), 1e-3f);
}

// The grid is filled circle by circle over each circle's box: every cell must still be free
// exactly when its centre passes IsWalkable, on grids that do and do not fit the rectangle,
// with circles on the edges, beyond them, tiny, huge and not finite.
TEST_F(NavMeshTest, EveryCellIsFreeExactlyWhenItsCentreIsWalkable) {
    struct Case {
        NavMeshBuildSettings settings;
        std::vector<NavMeshCircle> circles;
    };
    std::vector<NavMeshCircle> scattered;
    std::uint32_t seed = 12345;
    // A fixed seed gives the same circles on every run. The unsigned multiplication wraps by
    // definition, and dropping 8 bits leaves 24, which a float holds exactly, so the fraction runs
    // from 0 to just under 1.
    auto next = [&seed](float low, float high) {
        seed = seed * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    // Braced lists are evaluated left to right, so each circle draws x, z and then its radius in a
    // fixed order.
    for (int k = 0; k < 300; ++k) scattered.push_back({{next(-40, 40), next(-40, 40)}, next(0.05f, 4.0f)});
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Case> cases = {
        {{.center = {0, 0, 0}, .size = {70, 70}, .cellSize = 0.5f, .agentRadius = 0.4f}, scattered},
        {{.center = {3.3f, 0, -1.7f}, .size = {41.3f, 17.9f}, .cellSize = 0.37f, .agentRadius = 0.0f}, scattered},
        {{.center = {0, 0, 0}, .size = {10, 10}, .cellSize = 1.0f, .agentRadius = 0.5f},
         {{{-5, -5}, 1.0f}, {{5, 5}, 0.5f}, {{0.5f, 0.5f}, 0.001f}, {{20, 0}, 14.9f}, {{0, -30}, 1.0f}}},
        {{.center = {0, 0, 0}, .size = {12, 8}, .cellSize = 0.3f, .agentRadius = 0.2f}, {{{1, 1}, 1e30f}}},
        {{.center = {0, 0, 0}, .size = {12, 8}, .cellSize = 0.3f, .agentRadius = 0.2f}, {{{1, 1}, inf}, {{2, 2}, 1.0f}}},
        {{.center = {0, 0, 0}, .size = {6, 6}, .cellSize = 0.5f}, {}},
    };
    for (size_t n = 0; n < cases.size(); ++n) {
        const Case& c = cases[n];
        NavMesh::Build(c.settings, c.circles);
        const float cell = NavMesh::Settings().cellSize;
        const glm::vec2 low = glm::vec2(c.settings.center.x, c.settings.center.z) - 0.5f * glm::abs(c.settings.size);
        const glm::vec2 high = glm::vec2(c.settings.center.x, c.settings.center.z) + 0.5f * glm::abs(c.settings.size);
        // Rounded up, so the last cells may stick out of the rectangle. In the second case 17.9 /
        // 0.37 is about 48.4, giving 49 rows, and the last row's centre, at 17.945, lies outside.
        const int nx = static_cast<int>(std::ceil((high.x - low.x) / cell));
        const int nz = static_cast<int>(std::ceil((high.y - low.y) / cell));
        int free = 0, blocked = 0;
        for (int j = 0; j < nz; ++j)
            for (int i = 0; i < nx; ++i) {
                const glm::vec2 centre{low.x + (static_cast<float>(i) + 0.5f) * cell, low.y + (static_cast<float>(j) + 0.5f) * cell};
                ASSERT_EQ(NavMesh::IsCellFree(i, j), NavMesh::IsWalkable(centre)) << "case " << n << " cell " << i << "," << j;
                (NavMesh::IsCellFree(i, j) ? free : blocked) += 1;
            }
        // Indices just outside the grid must answer not free instead of reading a neighbouring
        // cell.
        EXPECT_FALSE(NavMesh::IsCellFree(nx, 0));
        EXPECT_FALSE(NavMesh::IsCellFree(0, -1));
        // Later cases can hold cells of one kind only: a radius of 1e30 covers the whole
        // rectangle, and an empty list blocks nothing.
        if (n < 3) {
            EXPECT_TRUE(free > 0 && blocked > 0) << "case " << n;
        }
    }
}

} // namespace
