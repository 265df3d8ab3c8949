/*
 * Builds interface objects from template descriptions and checks the components that come out. The
 * fixture adds the source assets folder as a text root and registers the components before each
 * test, then resets the shared frame loop and template registry afterwards. Tests of shipped
 * templates register them first and then clone by name through an asset load. The other test feeds
 * inline JSON straight to the scene builder, for both accepted and refused descriptions.
 */
#include <gtest/gtest.h>

#include "Backend/FrameLoop.h"
#include "AppSystems/Ui/ViewTemplates.h"
#include "Assets/AssetFolders.h"
#include "Assets/Assets.h"
#include "Scene/Templates.h"
#include "Assets/TextResources.h"
#include "Core/Client/Ui/WidgetBase.h"
#include "Scene/SceneFile.h"
#include "Gui/Controls.h"
#include "Gui/Graphic.h"
#include "Particles/ParticleSystem.h"
#include "Ui/Components/UiParticleEffect.h"
#include <nlohmann/json.hpp>

namespace AppSystems {
namespace {

class ViewTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::Reset();
        platform::TextResources::AddRoot(platform::SourceAssetsFolder());
        ViewTemplates::RegisterComponents();
    }
    void TearDown() override {
        platform::FrameLoop::Reset();
        platform::Templates::Reset();
    }
    // One frame has to be enough to finish the load. A failed check here is an EXPECT because
    // gtest's ASSERT macros cannot be used in a function that returns a value.
    platform::GameObjectPtr Clone(const std::string& name) {
        auto load = platform::Assets::LoadAssetsAsync<platform::GameObject>({name});
        platform::FrameLoop::RunFrame(1.0 / 60);
        EXPECT_TRUE(load->IsDone()) << name;
        return platform::Instantiate(*load->Result().at(0));
    }
};

// Every shipped template reads and clones; a view template carries its view.
TEST_F(ViewTemplatesTest, EveryShippedTemplateBuilds) {
    const auto names = ViewTemplates::RegisterTemplates();
    // With an empty list the loop below would pass without checking a single template.
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto clone = Clone(name);
        EXPECT_NE(clone->GetComponent<Core::Client::Ui::WidgetBase>(), nullptr);
    }
}

// The game's registry takes the controls and the interface particle effect a template lists;
// every clone gets its own parts and its own particle systems, on the interface.
TEST_F(ViewTemplatesTest, TemplatesListControlsAndInterfaceParticleEffects) {
    const auto description = nlohmann::ordered_json::parse(R"({ "Name": "Card",
      "Components": [ { "Type": "RectTransform", "SizeDelta": [300, 400] },
                      { "Type": "ScrollRect", "Content": "Content", "Vertical": false } ],
      "Children": [ { "Name": "Content", "Components": [ "RectTransform" ] },
                    { "Name": "Glow", "Components": [ "RectTransform", { "Type": "UiParticleEffect", "Effect": "UI_Circle_Glow" } ] } ] })");
    // The same parsed description is built twice, and each card's references are compared with
    // that card's own children, so parts shared between builds would show up.
    for (int i = 0; i < 2; ++i) {
        auto card = platform::GameObject::Create("Card");
        platform::SceneFile::BuildInto(*card, description, "Card");
        EXPECT_EQ(card->GetComponent<platform::ui::ScrollRect>()->content(), platform::ui::RectTransform::Of(*card->transform().Find("Content")));
        auto* effect = card->transform().Find("Glow")->gameObject().GetComponent<::Ui::UiParticleEffect>();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->Effect(), "UI_Circle_Glow");
        ASSERT_NE(effect->System(), nullptr);
        EXPECT_EQ(&effect->System()->transform().parent()->gameObject(), &effect->gameObject());
        for (auto* system : card->GetComponentsInChildren<platform::ParticleSystem>(true))
            EXPECT_EQ(system->def().layer, platform::ParticleLayer::Interface);
    }
    // Returns the error text, or "built" when the description is accepted. "built" contains none
    // of the paths searched for below, so an accepted description fails the check.
    const auto refused = [](const char* text) {
        auto go = platform::GameObject::Create("Bad");
        try {
            platform::SceneFile::BuildInto(*go, nlohmann::ordered_json::parse(text), "Bad");
        } catch (const platform::FormatException& e) {
            return std::string(e.what());
        }
        return std::string("built");
    };
    // The error leads to the faulty value by object name, component index and field. An unknown
    // effect name and a missing one are both reported at Bad.Components[0].Effect.
    EXPECT_NE(refused(R"({ "Name": "Bad", "Components": [ { "Type": "UiParticleEffect", "Effect": "NoSuchEffect" } ] })").find("Bad.Components[0].Effect: "),
              std::string::npos);
    EXPECT_NE(refused(R"({ "Name": "Bad", "Components": [ { "Type": "UiParticleEffect" } ] })").find("Bad.Components[0].Effect: expected"),
              std::string::npos);
}

TEST_F(ViewTemplatesTest, TheDefaultFadeIsAFullScreenShade) {
    ViewTemplates::RegisterTemplates();
    auto fade = Clone("FadeDefault");
    ASSERT_NE(fade->GetComponent<Core::Client::Ui::WidgetBackgroundFadeBase>(), nullptr);
    auto* image = fade->GetComponent<platform::ui::Image>();
    ASSERT_NE(image, nullptr);
    // Any alpha from 0.59 to 0.61 passes.
    EXPECT_NEAR(image->color().a, 0.6f, 0.01f);
    EXPECT_TRUE(image->raycastTarget());
    auto* rect = platform::ui::RectTransform::Of(*fade);
    // Anchors at (0, 0) and (1, 1) tie the rect to opposite corners of its parent, so it stretches
    // with it.
    EXPECT_EQ(rect->anchorMin(), glm::vec2(0.0f));
    EXPECT_EQ(rect->anchorMax(), glm::vec2(1.0f));
}

} // namespace
} // namespace AppSystems
