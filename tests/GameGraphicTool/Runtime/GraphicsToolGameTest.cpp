/*
 * Follows environment values from a parameter set to the global shader values, first through the
 * static setter with a postfix, then through a scene component. The first half publishes a filled
 * set and reads the globals back by name and by position. The second half adds the component to an
 * object, steps a headless frame loop and watches Instance and the globals. Globals and frame loop
 * outlive the test, so it resets them at both ends and clears the globals between the halves.
 */
#include <gtest/gtest.h>

#include "App/FrameLoop.h"
#include "App/HeadlessBackend.h"
#include "GameGraphicTool/Runtime/GraphicsToolGame.h"

namespace {

TEST(GraphicsToolGame, PublishesEveryEnvironmentValueUnderItsNameAndPostfix) {
    platform::FrameLoop::Reset();
    platform::Shader::ClearGlobals();
    Game::GraphicsToolGame::ShaderParams p;
    // The ten floats all differ, so a value published under another field's name fails the
    // comparison.
    p._fogPower = 1;
    p._HColor = {0.1f, 0.2f, 0.3f, 1};
    p._HGradient = 2;
    p._Height = 3;
    p._FarDistance = 4;
    p._SaturationNear = 5;
    p._SaturationFar = 6;
    p._BrightnessNear = 7;
    p._BrightnessFar = 8;
    p._ContrastNear = 9;
    p._ContrastFar = 10;
    Game::GraphicsToolGame::SetShaderParams(p, "_Lobby");
    EXPECT_EQ(platform::Shader::GetGlobalVector("_HColor_Lobby"), p._HColor);
    const std::pair<const char*, float> floats[] = {
        {"_FogPower", 1},       {"_HGradient", 2},      {"_Height", 3},          {"_FarDistance", 4},
        {"_SaturationNear", 5}, {"_SaturationFar", 6},  {"_BrightnessNear", 7},  {"_BrightnessFar", 8},
        {"_ContrastNear", 9},   {"_ContrastFar", 10},
    };
    for (const auto& [name, value] : floats) {
        EXPECT_EQ(platform::Shader::GetGlobalFloat(std::string(name) + "_Lobby"), value) << name;
        EXPECT_FALSE(platform::Shader::HasGlobal(name)) << name;  // only under the postfix
    }
    // In the order the shaders' authors listed them: the colour first, the far contrast last.
    const auto& globals = platform::Shader::Globals().values();
    // Eleven is the colour plus the ten floats. The assert stops the test on a wrong count, as the
    // indexes below could then be out of range.
    ASSERT_EQ(globals.size(), 11u);
    EXPECT_EQ(platform::Shader::IdToName(globals.front().id), "_HColor_Lobby");
    // Near and far saturation sit three places apart here, though they are neighbours in the table
    // above.
    EXPECT_EQ(platform::Shader::IdToName(globals[5].id), "_SaturationNear_Lobby");
    EXPECT_EQ(platform::Shader::IdToName(globals[8].id), "_SaturationFar_Lobby");
    EXPECT_EQ(platform::Shader::IdToName(globals.back().id), "_ContrastFar_Lobby");

    // The scene component becomes Instance when made and publishes its set when it starts.
    platform::Shader::ClearGlobals();
    platform::HeadlessBackend backend;
    auto go = platform::GameObject::Create("GraphicsToolGame");
    auto* tool = go->AddComponent<Game::GraphicsToolGame>();
    EXPECT_EQ(Game::GraphicsToolGame::Instance, tool);
    // Adding the component sets Instance at once but publishes nothing; that waits for the first
    // step.
    EXPECT_FALSE(platform::Shader::HasGlobal("_HColor"));
    backend.Step(0.016);
    EXPECT_FLOAT_EQ(platform::Shader::GetGlobalFloat("_FarDistance"), 90.0f);
    EXPECT_FLOAT_EQ(platform::Shader::GetGlobalFloat("_HGradient"), 0.35f);
    // Values edited while the scene runs reach the shaders when the tool applies them.
    tool->_settings.environmentShaderParams._FarDistance = 40.0f;
    tool->_settings.environmentShaderParams._HColor = {1, 0, 0, 1};
    backend.Step(0.016);
    // The edit to 40 does not show after another frame, because stepping does not publish the set
    // again. ApplyAll does.
    EXPECT_FLOAT_EQ(platform::Shader::GetGlobalFloat("_FarDistance"), 90.0f);
    tool->ApplyAll();
    EXPECT_FLOAT_EQ(platform::Shader::GetGlobalFloat("_FarDistance"), 40.0f);
    EXPECT_EQ(platform::Shader::GetGlobalVector("_HColor"), glm::vec4(1, 0, 0, 1));
    platform::GameObject::Destroy(go.get());
    // Instance has to be null straight after Destroy, with no step in between, or callers would
    // hold a dead pointer.
    EXPECT_EQ(Game::GraphicsToolGame::Instance, nullptr);
    platform::FrameLoop::Reset();
    platform::Shader::ClearGlobals();
}

} // namespace
