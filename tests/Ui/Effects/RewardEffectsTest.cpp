/*
 * Checks the flying reward effects and the warning shown on the effects overlay. One table test
 * covers the choice of resource models without any screen. The fixture registers small model
 * templates, points resource definitions at them, preloads them and then opens the overlay, an
 * order the later steps depend on. The tests start effects through the overlay, find the widgets
 * among its inner views and advance frames to see where particles fly, which meshes they show and
 * when the effects are gone.
 */
#include <gtest/gtest.h>

#include "Assets/Templates.h"
#include "Core/Client/ResourceStorage/ResourceManager.h"
#include "Definitions/DefinitionsHolder.h"
#include "Particles/ParticleArt.h"
#include "Particles/ParticleSystem.h"
#include "Render/World/Mesh.h"
#include "Render/World/Renderer.h"
#include "Ui/Effects/DialogOverlayEffects.h"
#include "Ui/Effects/RewardParticles.h"
#include "Ui/Screens/ScreensFixture.h"
#include "Ui/Widgets/CommonWidgets.h"
#include "Ui/Effects/EffectsViewBuilder.h"

namespace {

using Resources = std::vector<std::pair<std::string, double>>;
using Ui::WidgetRewardResourcesParticles;

TEST(RewardParticlesModels, TheLargestAmountsWithAModelAreShownSmallestFirst) {
    // True means that the id has a model, so here "bare" is left out even though its amount of 9
    // is the largest in its row.
    const auto noModel = [](const std::string& id) { return id != "bare"; };
    // At most four ids are kept, and amounts of zero or less are dropped. In the row of five equal
    // amounts "e" does not beat the smallest kept one, so a to d stay. In the row after it "e"
    // with 3 pushes out "a", the older of the two with 1, and the result runs from smallest to
    // largest.
    const std::pair<Resources, std::vector<std::string>> cases[] = {
        {{{"r1", 1}, {"r2", 2}, {"r3", 3}, {"r4", 4}, {"r5", 5}}, {"r2", "r3", "r4", "r5"}},
        {{{"r5", 5}, {"r4", 4}, {"r3", 3}, {"r2", 2}, {"r1", 1}}, {"r2", "r3", "r4", "r5"}},
        {{{"zero", 0}, {"neg", -3}, {"bare", 9}, {"a", 2}}, {"a"}},
        // Equal amounts all stay, in dictionary order, until four are chosen.
        {{{"a", 1}, {"b", 1}}, {"a", "b"}},
        {{{"a", 2}, {"b", 2}, {"c", 2}, {"d", 2}, {"e", 2}}, {"a", "b", "c", "d"}},
        {{{"a", 1}, {"b", 3}, {"c", 3}, {"d", 1}, {"e", 3}}, {"d", "b", "c", "e"}}, // the oldest smallest goes first
        {{}, {}},
    };
    for (const auto& [resources, expected] : cases)
        EXPECT_EQ(WidgetRewardResourcesParticles::ChooseModels(resources, noModel), expected) << resources.size();
}

class RewardEffectsTest : public TestSupport::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        for (const char* name : {"DialogOverlayEffects", "WidgetWarning", "WidgetRewardCurrencyParticlesSoft", "WidgetRewardCurrencyParticlesHard",
                                 "WidgetRewardCurrencyParticlesManagerUpgrade", "WidgetRewardResourcesParticles"})
            UseShipped(name);
        // Two model templates, one of them without a mesh.
        platform::Templates::Register("TestOreModel", [](platform::GameObject& go) {
            auto mesh = std::make_shared<platform::Mesh>("TestOre");
            // The triangle spans 0 to 2 in x and y, so it is neither centred nor of unit size; the
            // mesh test relies on both.
            mesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
            mesh->SetColors({{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}});
            mesh->SetTriangles({0, 1, 2});
            auto child = platform::GameObject::Create("Body", &go.transform());
            // The renderer sits on a child, not on the template's root, so the mesh is found only
            // by searching below the root.
            child->AddComponent<platform::MeshRenderer>(mesh);
        });
        platform::Templates::Register("TestEmptyModel", [](platform::GameObject&) {});
        // Filled before the overlay opens, so the definitions are in place when an effect looks up
        // a resource's model.
        context->Defs = std::make_shared<Definitions::DefinitionsHolder>();
        context->Defs->Resources = std::make_shared<Definitions::Resources::ProductionResourcesHolderDef>();
        auto& defs = context->Defs->Resources->Resources;
        // Three kinds of resource: a model with a mesh, a model without one, and no model name at
        // all.
        defs.insert_or_assign("Ore", Definitions::Resources::ProductionResourceDef{"", "TestOreModel"});
        defs.insert_or_assign("Empty", Definitions::Resources::ProductionResourceDef{"", "TestEmptyModel"});
        defs.insert_or_assign("Plain", Definitions::Resources::ProductionResourceDef{"", ""});
        resources->InitManager();
        // Both templates are loaded under the owner "Test", the name by which TearDown releases
        // them.
        coroutines->StartCoroutine(this, resources->PreloadResourcesAsync<platform::GameObject>({"TestOreModel", "TestEmptyModel"},
                                                                                                Core::Client::ResourceOwner{"Test"}));
        // Gives the preload coroutine a frame to run, so that the models are there before a test
        // starts an effect.
        Frames(1);
        overlay = Ui::ShowOverlayEffects(*builder);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the templates are released, then the manager is shut down, and
        // the base fixture goes last.
        resources->UnloadForOwner(Core::Client::ResourceOwner{"Test"});
        resources->UninitManager();
        ScreensFixture::TearDown();
    }
    void Register(AppSystems::ContainerBuilder& b) override { b.RegisterInstance(resources); }
    template <class T>
    std::vector<T*> Effects() const {
        std::vector<T*> out;
        for (auto* view : overlay->InnerViews())
            if (auto* t = dynamic_cast<T*>(view)) out.push_back(t);
        // The pointers are not owned here, and finished effects leave the overlay, so a list is
        // good only until enough frames have passed for them to end.
        return out;
    }

    std::shared_ptr<Core::Client::ResourceManager> resources = std::make_shared<Core::Client::ResourceManager>();
    Ui::DialogOverlayEffects* overlay = nullptr;
};

TEST_F(RewardEffectsTest, EachCurrencyFliesWithItsOwnTemplateAndEveryEffectIsGoneAfterFiveSeconds) {
    // "Gems" has no template of its own; it is in the list to show that such a currency is
    // ignored.
    for (const char* currency : {"Soft", "Hard", "ManagerUpgrade", "Gems"}) overlay->ShowCurrencyFlightEffect(currency, {100, 100, 0}, {500, 1800, 0});
    overlay->ShowResourceFlightEffect({{"Ore", 5.0}}, {100, 100, 0}, {900, 100, 0});
    overlay->ShowWarning("Not enough coins");
    const auto warnings = Effects<Ui::WidgetWarning>();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0]->_labelText->text(), "Not enough coins");
    EXPECT_EQ(warnings[0]->transform().parent(), &overlay->PivotWarning()->transform());
    const auto currencies = Effects<Ui::WidgetRewardCurrencyParticles>();
    ASSERT_EQ(currencies.size(), 3u); // an unknown currency shows nothing
    EXPECT_EQ(currencies[0]->gameObject().name(), "WidgetRewardCurrencyParticlesSoft(Clone)");
    // The widgets come in the order the effects were started, so index 2 is the third currency.
    EXPECT_EQ(currencies[2]->gameObject().name(), "WidgetRewardCurrencyParticlesManagerUpgrade(Clone)");
    ASSERT_EQ(Effects<WidgetRewardResourcesParticles>().size(), 1u);
    for (auto* effect : currencies) EXPECT_TRUE(effect->RewardParticles()->isPlaying());
    Frames(4 * 60 + 50); // 4.83 s
    // Three currency flights, one resource flight and one warning are all still there.
    EXPECT_EQ(overlay->InnerViews().size(), 5u);
    // 20 more frames make 310 in all, about 5.17 s at 60 frames a second, just past the
    // five-second life.
    Frames(20);
    EXPECT_TRUE(overlay->InnerViews().empty());
}

TEST_F(RewardEffectsTest, ASecondFlightSendsTheFirstStraightToItsEnd) {
    overlay->ShowCurrencyFlightEffect("Soft", {100, 100, 0}, {500, 1800, 0});
    auto* effect = Effects<Ui::WidgetRewardCurrencyParticles>().front();
    auto& particles = effect->RewardParticles()->transform();
    // Early enough that the first flight is still on its way, so the second call has something to
    // cut short.
    Frames(3);
    EXPECT_NE(particles.position(), glm::vec3(500, 1800, 0));
    // The widget moves to a place that is neither the start nor the end of the first flight, so
    // the next position check can tell which flight the particles are on.
    effect->transform().SetPosition({300, 300, 0});
    effect->PlayReceiveRewardEffects({900, 300, 0});
    Frames(1);
    // The first flight completed, then the new one began from the widget's new place.
    EXPECT_NEAR(particles.position().x, 300.0f, 1.0f);
    // Long enough for the second flight to arrive; the particles then rest at its target.
    Frames(120);
    EXPECT_NEAR(particles.position().x, 900.0f, 0.5f);
    EXPECT_NEAR(particles.position().y, 300.0f, 0.5f);
    // Pointing right: the system's up axis turned by atan2(0, 600) - 90 = -90 degrees.
    const glm::vec3 up = particles.rotation() * glm::vec3(0, 1, 0);
    // A turn of -90 degrees about the z axis carries (0, 1, 0) to (1, 0, 0), hence x near 1.
    EXPECT_NEAR(up.x, 1.0f, 1e-3f);
}

TEST_F(RewardEffectsTest, ResourceParticlesShowTheModelsMeshesAndSkipModelsWithoutOne) {
    // The two resources without a mesh have the larger amounts, so they are missing from the
    // result for lack of a mesh and not because of their size.
    overlay->ShowResourceFlightEffect({{"Ore", 5.0}, {"Empty", 7.0}, {"Plain", 9.0}}, {0, 0, 0}, {10, 10, 0});
    auto* effect = Effects<WidgetRewardResourcesParticles>().front();
    // The name is built from the template's name, not from the resource id "Ore" or the mesh's own
    // name "TestOre".
    ASSERT_EQ(effect->Meshes(), std::vector<std::string>{"ResourceModel_TestOreModel"});
    EXPECT_EQ(effect->RewardParticles()->def().meshes, effect->Meshes());
    EXPECT_EQ(effect->RewardParticles()->def().renderMode, platform::ParticleRenderMode::Mesh);
    // Looked up by the same name the particle system holds, which shows that the mesh was really
    // registered.
    const auto* mesh = platform::ParticleArt::FindMesh("ResourceModel_TestOreModel");
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->triangles.size(), 1u);
    // The vertex (2, 0, 0) moved by the centre 1 and divided by the size 2 gives x = (2 - 1) / 2 =
    // 0.5.
    EXPECT_FLOAT_EQ(mesh->triangles[0].points[1].x, 0.5f); // unit size around its centre
    EXPECT_EQ(mesh->triangles[0].color, glm::vec3(1, 0, 0));
}

} // namespace
