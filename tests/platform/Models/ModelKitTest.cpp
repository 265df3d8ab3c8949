/*
 * Checks generated models from single shapes up to whole descriptions. The shape tests look at the
 * meshes themselves, comparing triangle counts, normals and extents with values worked out by
 * hand. The description test fills a library with JSON, builds game objects from it, and follows
 * inheritance, palettes, mesh sharing and errors through to the finished components. It resets the
 * frame loop on entry and at the end.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "Backend/FrameLoop.h"
#include "Assets/Assets.h"
#include "Scene/Templates.h"
#include "Base/Exceptions.h"
#include "Models/ModelLibrary.h"
#include "Models/Primitives.h"
#include "Render/World/Renderer.h"

namespace {

// Every triangle's stored normal is its face's, and faces point away from the centre
// of a convex shape (so none is drawn inside out).
void ExpectFlatAndOutward(const platform::Mesh& mesh, const char* what) {
    // Without this an empty mesh would pass, since the loop would have nothing to check.
    ASSERT_GT(mesh.triangleCount(), 0u) << what;
    glm::vec3 centre = mesh.bounds().center;
    for (size_t t = 0; t < mesh.triangleCount(); ++t) {
        const auto& idx = mesh.triangles();
        glm::vec3 a = mesh.vertices()[idx[t * 3]], b = mesh.vertices()[idx[t * 3 + 1]], c = mesh.vertices()[idx[t * 3 + 2]];
        // The corner order decides which way the cross product points, so this tests winding as
        // well as normals. A triangle without area normalizes to NaN, which fails the comparison
        // below.
        glm::vec3 face = glm::normalize(glm::cross(b - a, c - a));
        for (int k = 0; k < 3; ++k)
            ASSERT_NEAR(glm::dot(mesh.normals()[idx[t * 3 + static_cast<size_t>(k)]], face), 1.0f, 1e-4f) << what;
        // Measures the triangle's middle from the centre along its normal. A face 0.5 away gives
        // 0.5, or -0.5 if it is wound the other way.
        ASSERT_GE(glm::dot(face, (a + b + c) / 3.0f - centre), -1e-4f) << what << " triangle " << t;
    }
}

TEST(ArtKit, PrimitivesAreFlatShadedClosedAndFacingOut) {
    using namespace platform::primitives;
    struct Case {
        const char* Name;
        std::function<void(platform::MeshBuilder&)> Make;
        size_t Triangles;
    };
    const glm::mat4 I(1.0f);
    const glm::vec4 c(1.0f);
    // The counts follow from the geometry. A box has 6 faces of 2 triangles; bevels add 2 for each
    // of 12 edges and 1 for each of 8 corners. An eight-sided cap takes 8 - 2 = 6, and one
    // subdivision turns 20 icosahedron faces into 80. The negative scale of the mirrored box
    // reverses winding, so the builder has to compensate for its faces to point outward.
    const Case cases[] = {
        {"box", [&](auto& b) { Box(b, I, c); }, 12},
        {"bevelled box", [&](auto& b) { BevelBox(b, I, {2, 1, 1}, 0.1f, c); }, 12 + 24 + 8},
        {"cylinder", [&](auto& b) { Cylinder(b, I, c, 8); }, 8 * 2 + 6 * 2},
        {"cone", [&](auto& b) { Cone(b, I, c, 8); }, 8 + 6},
        {"prism", [&](auto& b) { Prism(b, I, c, 3); }, 3 * 2 + 2},
        {"icosphere", [&](auto& b) { Icosphere(b, I, c, 1); }, 80},
        {"mirrored box", [&](auto& b) { Box(b, glm::scale(I, glm::vec3(-1, 1, 1)), c); }, 12},
    };
    for (const Case& k : cases) {
        platform::MeshBuilder b;
        k.Make(b);
        auto mesh = b.Build(k.Name);
        EXPECT_EQ(mesh->triangleCount(), k.Triangles) << k.Name;
        ExpectFlatAndOutward(*mesh, k.Name);
    }
}

TEST(ArtKit, GroundShapesHaveRadiusOneAndTheUnitStrip) {
    struct Case {
        const char* Name;
        const platform::MeshPtr& Mesh;
        size_t Sides;
        glm::vec3 Size;
    };
    // The length of Size is the expected diameter through the farthest corner: 2 for the polygons,
    // and the square root of 2 for the quad, whose corners lie about 0.707 out. Of its components
    // only z is compared with the bounds.
    const Case cases[] = {
        {"Circle32", platform::GroundShapes::Circle32(), 32, {0, 0, 2}},
        {"Circle16", platform::GroundShapes::Circle16(), 16, {0, 0, 2}},
        {"Octagon", platform::GroundShapes::Octagon(), 8, {0, 0, 2}},
        {"Hexagon", platform::GroundShapes::Hexagon(), 6, {0, 0, 2}},
        {"Quad", platform::GroundShapes::Quad(), 2, {1, 0, 1}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.Mesh->triangleCount(), k.Sides) << k.Name;
        glm::vec3 size = k.Mesh->bounds().size();
        float farthest = 0;
        for (const auto& v : k.Mesh->vertices()) farthest = std::max(farthest, glm::length(v));
        EXPECT_NEAR(farthest * 2, glm::length(k.Size), 1e-4f) << k.Name;  // the corners sit on the unit circle
        EXPECT_NEAR(size.z, k.Size.z, 1e-4f) << k.Name;
        EXPECT_EQ(size.y, 0.0f) << k.Name;
        for (const auto& n : k.Mesh->normals()) EXPECT_NEAR(n.y, 1.0f, 1e-5f) << k.Name;
    }
}

TEST(ArtKit, DescriptionsComposeExtendAndFailClearly) {
    platform::FrameLoop::Reset();
    platform::ModelLibrary lib;
    lib.Add("Base/Thing", R"({"palette": {"paint": "#FF0000"}, "collider": {"center": [0, 1, 0], "size": [2, 2, 2]},
        "shapes": [{"shape": "box", "size": [1, 1, 1], "color": "paint"}],
        "parts": [{"name": "Arm", "position": [1, 0, 0], "shapes": [{"shape": "cylinder", "color": "metal"}]}]})");
    // The extension states only its differences: another value for paint, one more shape for Arm,
    // and a new part, Hat.
    lib.Add("Blue", R"({"extends": "Base/Thing", "palette": {"paint": "#0000FF"},
        "parts": [{"name": "Arm", "shapes": [{"shape": "cone", "position": [0, 1, 0]}]}, {"name": "Hat", "shapes": []}]})");
    lib.Add("Loop", R"({"extends": "Loop"})");
    lib.Add("Bad", R"({"shapes": [{"shape": "teapot"}]})");
    // The names come back sorted, not in the order they were added, and without Base/Thing, which
    // can still be extended.
    EXPECT_EQ(lib.TemplateNames(), (std::vector<std::string>{"Bad", "Blue", "Loop"}));

    auto go = platform::GameObject::Create("Blue");
    lib.BuildInto("Blue", *go);
    auto* body = go->GetComponent<platform::MeshRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->sharedMesh()->colors().front(), glm::vec4(0, 0, 1, 1));  // the palette slot was replaced
    platform::Transform* arm = go->transform().Find("Arm");
    ASSERT_NE(arm, nullptr);
    // The extension gives Arm no position, so the base's stays.
    EXPECT_EQ(arm->localPosition(), glm::vec3(1, 0, 0));
    // The extension's cone joined the base's cylinder in one mesh of the part.
    EXPECT_EQ(arm->gameObject().GetComponent<platform::MeshRenderer>()->sharedMesh()->triangleCount(), 10u * 2 + 8 * 2 + 10 + 8);  // cylinder sides and caps, cone and base
    // A part with no shapes still gets its own object.
    EXPECT_NE(go->transform().Find("Hat"), nullptr);
    auto* info = go->GetComponent<platform::ModelInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->HasCollider);
    // Blue states no collider, so this size is inherited from the base.
    EXPECT_EQ(info->ColliderSize, glm::vec3(2));

    // A second copy shares the meshes (one instanced batch for all of them).
    auto again = platform::GameObject::Create("Blue2");
    lib.BuildInto("Blue", *again);
    EXPECT_EQ(again->GetComponent<platform::MeshRenderer>()->sharedMesh(), body->sharedMesh());

    EXPECT_THROW(lib.Resolve("Loop"), platform::InvalidOperationException);
    EXPECT_THROW(lib.Resolve("Nope"), platform::KeyNotFoundException);
    auto bad = platform::GameObject::Create("Bad");
    // Adding the description did not fail, because an unknown shape is noticed only on building.
    // The message therefore has to name both the shape and the model. Malformed JSON, tested
    // below, is refused at once by Add.
    try {
        lib.BuildInto("Bad", *bad);
        ADD_FAILURE() << "an unknown shape built";
    } catch (const platform::JsonException& e) {
        EXPECT_NE(std::string(e.what()).find("teapot"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Bad"), std::string::npos);
    }
    EXPECT_THROW(lib.Add("Broken", "{"), platform::JsonException);
    // An unreadable colour gives magenta instead of throwing, while roof is a name known without
    // any model's palette.
    EXPECT_EQ(platform::ModelLibrary::ParseColor("nonsense"), glm::vec4(1, 0, 1, 1));
    EXPECT_EQ(platform::ModelLibrary::ParseColor("roof"), platform::ModelLibrary::ParseColor("#E56B4E"));
    platform::FrameLoop::Reset();
}

} // namespace
