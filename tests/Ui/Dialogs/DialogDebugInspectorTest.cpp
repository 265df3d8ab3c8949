#include <gtest/gtest.h>

#include "GameGraphicTool/Runtime/GraphicsToolGame.h"
#include "Ui/Dialogs/DialogDebugInspector.h"
#include "Ui/Screens/ScreensFixture.h"
#include "SystemUi/WidgetButton.h"
#include "Ui/Dialogs/DialogsViewBuilder.h"

namespace {

class DialogDebugInspectorTest : public TestSupport::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        UseShipped("DialogDebugInspector");
    }
};

TEST_F(DialogDebugInspectorTest, ThePanelFollowsTheFingerFromWhereItWasGrabbed) {
    auto tool = platform::GameObject::Create("GraphicsTool");
    auto* graphics = tool->AddComponent<Game::GraphicsToolGame>();
    // The layers sit scaled and away from the origin, as on a phone's canvas.
    root->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    root->transform().SetPosition({270.0f, 480.0f, 0.0f});
    auto* dialog = Ui::ShowDebugInspector(*builder);
    EXPECT_EQ(dialog->GraphicsTool(), graphics);
    EXPECT_EQ(dialog->Container()->anchoredPosition(), glm::vec2(0, 0));
    const glm::vec2 start(dialog->Container()->transform().position());
    const std::pair<glm::vec2, glm::vec2> drags[] = {{{30, 20}, {130, 70}}, {{-50, 0}, {-50, -300}}};
    glm::vec2 at = start;
    for (const auto& [grab, to] : drags) {
        dialog->HandlePointerDown(at + grab);
        dialog->HandleDrag(at + grab); // no jump when the finger has not moved
        EXPECT_EQ(glm::vec2(dialog->Container()->transform().position()), at);
        dialog->HandleDrag(at + to);
        at += to - grab;
        EXPECT_EQ(glm::vec2(dialog->Container()->transform().position()), at);
    }
    // The apply button hands what was edited in the tool to the running scene.
    graphics->_settings.environmentShaderParams._Height = 2.5f;
    dialog->ButtonApply()->FireClick();
    EXPECT_FLOAT_EQ(platform::Shader::GetGlobalFloat("_Height"), 2.5f);
    EXPECT_FALSE(dialog->ExitLocked());
    dialog->ButtonClose()->FireClick();
    EXPECT_TRUE(dialog->ExitLocked());
    platform::Shader::ClearGlobals();
}

} // namespace
