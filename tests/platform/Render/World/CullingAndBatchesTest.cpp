/*
 * Checks the path from placed renderers to draw batches: Cull picks what a camera sees, then
 * BuildDrawList filters that by shader pass and queue, sorts it and merges what can share a draw.
 * The tests use small hand-made scenes under a camera looking down and compare batch counts,
 * instance counts and order. One test leaves that path to check mesh copies and bounds. Culling
 * has to come first, and its result can feed several draw lists.
 */
#include <gtest/gtest.h>

#include "Base/Exceptions.h"
#include "Render/World/DrawList.h"
#include "platform/Render/World/WorldTestScene.h"

namespace {

using namespace world_test;

TEST(WorldCulling, FrustumLayersAndActiveStateDecideVisibility) {
    SceneGuard guard;
    platform::Camera* cam = TopCamera();
    auto mesh = Triangle();
    auto material = std::make_shared<platform::Material>("Lit", LitShader());
    struct Case {
        const char* Name;
        glm::vec3 At;
        int Layer;
        bool Active;
        bool Visible;
    };
    // The cases at x = 10.4 and x = 11 show that the mesh's box decides, not its origin: both
    // origins lie past the right edge, but the first box still reaches into the view.
    const Case cases[] = {
        {"centre", {0, 0, 0}, 0, true, true},
        {"inside near the right edge", {9.9f, 0, 0}, 0, true, true},
        {"box overlaps the edge", {10.4f, 0, 0}, 0, true, true},
        {"outside on the right", {11, 0, 0}, 0, true, false},
        {"outside at the top", {0, 0, 6}, 0, true, false},
        {"beyond the far plane", {0, -95, 0}, 0, true, false},
        {"behind the camera", {0, 11, 0}, 0, true, false},
        {"layer not in the mask", {0, 0, 0}, platform::Layers::Props, true, false},
        {"inactive object", {0, 0, 0}, 0, false, false},
    };
    std::vector<platform::MeshRenderer*> renderers;
    for (const Case& c : cases) {
        // Renderers are stored in the order of the cases, because the check after culling pairs
        // them by index.
        renderers.push_back(Place(mesh, material, c.At, c.Layer, c.Name));
        renderers.back()->gameObject().SetActive(c.Active);
    }
    cam->SetCullingMask(~(1u << platform::Layers::Props));
    platform::CullingResults culled;
    platform::Cull(*cam, culled);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(renderers[i]->isVisible(), cases[i].Visible) << cases[i].Name;
    EXPECT_EQ(culled.visible.size(), 3u);

    cam->SetCullingMask(0);  // draws nothing
    // The first pass left renderers[0] marked visible, so the flags are cleared before the second
    // one. The same results object is passed again, and Cull must drop its old entries for the
    // list to come out empty.
    platform::ResetVisibleFlags();
    platform::Cull(*cam, culled);
    EXPECT_TRUE(culled.visible.empty());
    EXPECT_FALSE(renderers[0]->isVisible());
}

TEST(WorldBatches, OneInstancedDrawPerMeshAndMaterialPair) {
    SceneGuard guard;
    platform::Camera* cam = TopCamera();
    auto rock = Triangle("Rock"), tree = Triangle("Tree");
    auto lit = LitShader();
    auto props = std::make_shared<platform::Material>("Props", lit);
    auto other = std::make_shared<platform::Material>("Other", lit);
    auto single = std::make_shared<platform::Material>("Single", lit);
    single->SetEnableInstancing(false);
    // This shader has no Forward pass, so its renderer is culled as visible but adds nothing to
    // the Forward list.
    auto maskOnly = std::make_shared<platform::Material>(
        "MaskOnly", std::make_shared<platform::Shader>("Test/Mask", std::vector<std::string>{"TerrainMask"}));
    // Integer division lays the rocks out in five rows of ten, x from -5 to 4 and z from -2 to 2.
    // All of them must be in view for the totals below to hold.
    for (int i = 0; i < 50; ++i) Place(rock, props, {i % 10 - 5.0f, 0, i / 10 - 2.0f});
    for (int i = 0; i < 30; ++i) Place(tree, props, {i % 10 - 5.0f, 0, 1});
    for (int i = 0; i < 5; ++i) Place(rock, other, {0, 0, 0});
    for (int i = 0; i < 3; ++i) Place(rock, single, {0, 0, 0});
    Place(rock, maskOnly, {0, 0, 0});
    // A colour block keeps the renderer in its batch; any other value takes it out.
    platform::MaterialPropertyBlock tint;
    tint.SetColor("_Color", {1, 0, 0, 1});
    Place(tree, props, {0, 0, 0})->SetPropertyBlock(tint);
    platform::MaterialPropertyBlock own;
    own.SetFloat("_Wobble", 1);
    Place(tree, props, {0, 0, 0})->SetPropertyBlock(own);

    platform::CullingResults culled;
    platform::Cull(*cam, culled);
    platform::DrawList list;
    platform::DrawingSettings forward(platform::Shader::PropertyToID("Forward"), platform::SortingCriteria::CommonOpaque);
    platform::BuildDrawList(culled, forward, {}, list);

    int instanced = 0, alone = 0;
    std::uint32_t total = 0;
    // A batch with a renderer set is drawn alone; a null renderer marks an instanced one.
    for (const auto& b : list.batches) {
        total += b.instanceCount;
        (b.renderer ? alone : instanced) += 1;
    }
    EXPECT_EQ(instanced, 3);  // rock+props, tree+props (with the tinted one), rock+other
    EXPECT_EQ(alone, 4);      // three of the material without instancing, the own block
    EXPECT_EQ(total, 50u + 31u + 5u + 3u + 1u);
    bool sawTint = false;
    // The tinted tree shares its batch, so its colour has to arrive through the instance data. The
    // whole list is searched because its position there is not part of the check.
    for (const auto& inst : list.instances) sawTint = sawTint || inst.color == glm::vec4(1, 0, 0, 1);
    EXPECT_TRUE(sawTint);

    platform::DrawList maskList;
    // The second list comes from the same culling result; the pass name alone now selects the one
    // mask material.
    platform::BuildDrawList(culled, platform::DrawingSettings(platform::Shader::PropertyToID("TerrainMask"),
                                                              platform::SortingCriteria::CommonOpaque),
                            {}, maskList);
    ASSERT_EQ(maskList.batches.size(), 1u);
    EXPECT_EQ(maskList.batches[0].material->name(), "MaskOnly");
}

TEST(WorldBatches, BlendedDrawsGoBackToFront) {
    SceneGuard guard;
    platform::Camera* cam = TopCamera();
    auto quad = Triangle();
    auto glass = std::make_shared<platform::Material>(
        "Glass", std::make_shared<platform::Shader>("Test/Glass", std::vector<std::string>{"Forward"},
                                                    platform::RenderQueue::Transparent));
    // The three share a mesh and a material, so instancing could merge them into one batch with no
    // renderer to name below.
    glass->SetEnableInstancing(false);
    // The camera looks down, so a higher y is nearer. Placing them as near, far, middle means that
    // neither the order of creation nor its reverse gives the expected far, middle, near.
    Place(quad, glass, {0, 2, 0}, 0, "Near");
    Place(quad, glass, {0, -3, 0}, 0, "Far");
    Place(quad, glass, {0, 0, 0}, 0, "Middle");
    platform::CullingResults culled;
    platform::Cull(*cam, culled);
    platform::DrawList list;
    platform::BuildDrawList(culled, {platform::Shader::PropertyToID("Forward"), platform::SortingCriteria::CommonTransparent},
                            {platform::RenderQueueRange::transparent()}, list);
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_EQ(list.batches[0].renderer->gameObject().name(), "Far");
    EXPECT_EQ(list.batches[2].renderer->gameObject().name(), "Near");
}

TEST(WorldMeshes, OwnCopyLeavesTheSharedMeshAndBoundsFollowTheMatrix) {
    SceneGuard guard;
    auto shared = Triangle();
    auto material = std::make_shared<platform::Material>("Lit", LitShader());
    auto* a = Place(shared, material, {});
    auto* b = Place(shared, material, {});
    // Asking for mesh() gives this renderer a copy of its own, and the second call must return
    // that same copy for the edit to show in sharedMesh(). The vertices are edited in a local
    // vector and take effect, bounds included, through SetVertices.
    auto verts = a->mesh()->vertices();
    verts[0].y = 3;
    a->mesh()->SetVertices(verts);
    EXPECT_NE(a->sharedMesh(), b->sharedMesh());
    EXPECT_EQ(shared->vertices()[0].y, 0.0f);
    EXPECT_EQ(a->sharedMesh()->bounds().max().y, 3.0f);
    EXPECT_THROW(shared->SetTriangles({0, 1, 7}), platform::ArgumentException);

    platform::Bounds box = platform::Bounds::FromMinMax({-1, -1, -1}, {1, 1, 1});
    glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(5, 0, 0)) *
                  glm::mat4_cast(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0))) *
                  glm::scale(glm::mat4(1), glm::vec3(2));
    // Scaling makes the half size 2, and turning it by 45 degrees about y widens x to 2 * cos 45 +
    // 2 * sin 45 = 2 * sqrt(2), about 2.83. The height stays 2 and the move shifts the centre
    // alone.
    platform::Bounds moved = box.Transformed(m);
    EXPECT_NEAR(moved.center.x, 5, 1e-5f);
    EXPECT_NEAR(moved.extents.x, 2 * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(moved.extents.y, 2, 1e-5f);
}

} // namespace

namespace {

TEST(WorldBatches, ManyDistinctMeshesStillGroupEveryCopyIntoOneBatch) {
    world_test::SceneGuard guard;
    platform::Camera* cam = world_test::TopCamera();
    auto material = std::make_shared<platform::Material>("Lit", world_test::LitShader());
    // More mesh kinds than the counting path takes: the sort must group them the same way.
    for (int kinds : {10, 100}) {
        // Each round starts from an empty scene, otherwise the renderers of the first would add to
        // the counts of the second. The camera goes with the old scene, so it is made again.
        platform::FrameLoop::Reset();
        cam = world_test::TopCamera();
        std::vector<platform::MeshPtr> meshes;
        for (int k = 0; k < kinds; ++k) meshes.push_back(world_test::Triangle("Kind" + std::to_string(k)));
        // Meshes are dealt out in turn, so copies of one mesh are never placed next to each other
        // and the grouping has to bring them together. For 100 kinds, 300 renderers become 100
        // batches of 3.
        for (int i = 0; i < kinds * 3; ++i) world_test::Place(meshes[static_cast<size_t>(i % kinds)], material, {0, 0, 0});
        platform::CullingResults culled;
        platform::Cull(*cam, culled);
        platform::DrawList list;
        platform::BuildDrawList(culled, {platform::Shader::PropertyToID("Forward"), platform::SortingCriteria::CommonOpaque},
                                {}, list);
        ASSERT_EQ(list.batches.size(), static_cast<size_t>(kinds)) << kinds;
        for (const auto& b : list.batches) EXPECT_EQ(b.instanceCount, 3u) << kinds;
    }
}

} // namespace

namespace {

TEST(WorldBatches, DynamicBatchingJoinsRunsOfOneOffSmallMeshesOnly) {
    world_test::SceneGuard guard;
    platform::Camera* cam = world_test::TopCamera();
    auto lit = world_test::LitShader();
    auto patch = std::make_shared<platform::Material>("Patch", lit);
    auto other = std::make_shared<platform::Material>("Other", lit);
    // Four one-off copies (each its own mesh), a mesh shared by three, a big one-off,
    // one with a block of its own, one of another material, two more one-offs (one
    // tinted): by mesh creation order, which is the opaque drawing order of one material.
    std::vector<platform::MeshPtr> oneOff;
    for (int i = 0; i < 4; ++i) oneOff.push_back(world_test::Triangle("Copy"));
    auto shared = world_test::Triangle("Shared");
    auto big = std::make_shared<platform::Mesh>("Big");
    // The limit counts vertices, not triangles: this mesh draws a single triangle, yet its unused
    // vertices keep it out of dynamic batches.
    std::vector<glm::vec3> many(platform::MaxDynamicBatchVertices + 3, glm::vec3(0.0f));
    many[1] = {1, 0, 0};
    many[2] = {0, 0, 1};
    big->SetVertices(many);
    big->SetTriangles({0, 2, 1});
    auto owned = world_test::Triangle("Owned");
    auto tail1 = world_test::Triangle("Tail"), tail2 = world_test::Triangle("Tail");
    for (const auto& m : oneOff) world_test::Place(m, patch, {0, 0, 0});
    for (int i = 0; i < 3; ++i) world_test::Place(shared, patch, {0, 0, 0});
    world_test::Place(big, patch, {0, 0, 0});
    platform::MaterialPropertyBlock own;
    own.SetFloat("_Wobble", 1);
    world_test::Place(owned, patch, {0, 0, 0})->SetPropertyBlock(own);
    world_test::Place(world_test::Triangle("Else"), other, {0, 0, 0});
    platform::MaterialPropertyBlock tint;
    tint.SetColor("_Color", {1, 0, 0, 1});
    world_test::Place(tail1, patch, {0, 0, 0})->SetPropertyBlock(tint);
    world_test::Place(tail2, patch, {0, 0, 0});

    platform::CullingResults culled;
    platform::Cull(*cam, culled);
    auto shape = [&](bool dynamic) {
        platform::DrawingSettings drawing(platform::Shader::PropertyToID("Forward"), platform::SortingCriteria::CommonOpaque);
        drawing.enableDynamicBatching = dynamic;
        platform::DrawList list;
        platform::BuildDrawList(culled, drawing, {}, list);
        std::string out;
        for (const auto& b : list.batches) {
            out += b.dynamic ? "D" : b.renderer ? "A" : "I";
            out += std::to_string(b.instanceCount) + " ";
            if (b.dynamic) {
                // A dynamic batch joins different meshes, so each instance in its range needs a
                // mesh entry at the same index.
                for (std::uint32_t k = b.firstInstance; k < b.firstInstance + b.instanceCount; ++k) {
                    EXPECT_NE(list.meshes[k], nullptr);
                }
            }
        }
        return out;
    };
    // Patch's batches first (its material is older), then Other's; with dynamic batching
    // the lone small meshes come after Patch's other batches, as one run.
    EXPECT_EQ(shape(false), "I1 I1 I1 I1 I3 I1 A1 I1 I1 I1 ");
    // D6 is the four copies and both tails; the colour tint does not keep the first tail out. The
    // shared mesh, the big one and the one with its own block stay as they were, and the lone mesh
    // of the other material has nothing to join. Both strings add up to 12 instances.
    EXPECT_EQ(shape(true), "I3 I1 A1 D6 I1 ");
}

} // namespace
