#include <functional>

#include <gtest/gtest.h>

#include "Backend/FrameLoop.h"
#include "Assets/Assets.h"
#include "Generated/ResourceMap.h"
#include "Models/ModelLibrary.h"
#include "Render/World/Renderer.h"
#include "Scene/Templates.h"

namespace {

// Every model template the catalogue names is described, builds, stays within the
// art budget and uses only known colours (an unknown one comes out magenta).
TEST(CatalogueModels, EveryTemplateOfTheCatalogueBuildsFromItsDescription) {
    platform::FrameLoop::Reset();
    platform::ModelLibrary& lib = platform::ModelLibrary::Shared();
    const glm::vec4 unknown(1, 0, 1, 1);
    int checked = 0;
    for (const char* name : Generated::ResourceMap::TemplatesPack) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(lib.Has(name));
        auto root = platform::GameObject::Create(name);
        lib.BuildInto(name, *root);
        std::vector<platform::MeshRenderer*> renderers;
        std::function<void(platform::Transform&)> collect = [&](platform::Transform& t) {
            for (auto* r : t.gameObject().GetComponents<platform::MeshRenderer>()) renderers.push_back(r);
            for (auto* c : t.children()) collect(*c);
        };
        collect(root->transform());
        ASSERT_FALSE(renderers.empty());
        int triangles = lib.TriangleCount(name);
        EXPECT_GT(triangles, 10);
        EXPECT_LE(triangles, 1500);
        for (auto* r : renderers)
            for (const auto& c : r->sharedMesh()->colors()) ASSERT_NE(c, unknown) << r->gameObject().name();
        ++checked;
    }
    EXPECT_EQ(checked, 70);

    // The registered templates load as scene objects by their catalogue names.
    lib.RegisterTemplates();
    auto op = platform::Assets::LoadAssetsAsync<platform::GameObject>({Generated::ResourceMap::Ship});
    ASSERT_TRUE(op->IsDone());
    ASSERT_EQ(op->Result().size(), 1u);
    EXPECT_NE(op->Result()[0]->transform().Find("Cargo"), nullptr);
    op->Release();
    platform::FrameLoop::Reset();
}

} // namespace
