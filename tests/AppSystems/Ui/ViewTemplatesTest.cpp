#include <gtest/gtest.h>

#include "App/FrameLoop.h"
#include "AppSystems/Ui/ViewTemplates.h"
#include "Assets/AssetFolders.h"
#include "Assets/Assets.h"
#include "Assets/Templates.h"
#include "Assets/TextResources.h"
#include "Core/Client/Ui/WidgetBase.h"
#include "Scene/SceneFile.h"
#include "Gui/Graphic.h"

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
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto clone = Clone(name);
        EXPECT_NE(clone->GetComponent<Core::Client::Ui::WidgetBase>(), nullptr);
    }
}

TEST_F(ViewTemplatesTest, TheDefaultFadeIsAFullScreenShade) {
    ViewTemplates::RegisterTemplates();
    auto fade = Clone("FadeDefault");
    ASSERT_NE(fade->GetComponent<Core::Client::Ui::WidgetBackgroundFadeBase>(), nullptr);
    auto* image = fade->GetComponent<platform::ui::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_NEAR(image->color().a, 0.6f, 0.01f);
    EXPECT_TRUE(image->raycastTarget());
    auto* rect = platform::ui::RectTransform::Of(*fade);
    EXPECT_EQ(rect->anchorMin(), glm::vec2(0.0f));
    EXPECT_EQ(rect->anchorMax(), glm::vec2(1.0f));
}

} // namespace
} // namespace AppSystems
