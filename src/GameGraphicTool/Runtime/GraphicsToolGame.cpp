#include "GameGraphicTool/Runtime/GraphicsToolGame.h"

#include <memory>

#include "Scene/SceneFile.h"
#include "Gui/SceneSettingsReader.h"

namespace Game {
namespace {

GraphicsToolGame::ShaderParams ReadShaderParams(const platform::SceneComponents::Settings& s, const std::string& place) {
    const platform::ui::SceneSettingsReader r(s, place,
                                              {"_fogPower", "_HColor", "_HGradient", "_Height", "_FarDistance", "_SaturationNear",
                                               "_SaturationFar", "_BrightnessNear", "_BrightnessFar", "_ContrastNear", "_ContrastFar"});
    GraphicsToolGame::ShaderParams p;
    p._fogPower = r.Float("_fogPower", p._fogPower);
    p._HColor = r.Color("_HColor", p._HColor);
    p._HGradient = r.Float("_HGradient", p._HGradient);
    p._Height = r.Float("_Height", p._Height);
    p._FarDistance = r.Float("_FarDistance", p._FarDistance);
    p._SaturationNear = r.Float("_SaturationNear", p._SaturationNear);
    p._SaturationFar = r.Float("_SaturationFar", p._SaturationFar);
    p._BrightnessNear = r.Float("_BrightnessNear", p._BrightnessNear);
    p._BrightnessFar = r.Float("_BrightnessFar", p._BrightnessFar);
    p._ContrastNear = r.Float("_ContrastNear", p._ContrastNear);
    p._ContrastFar = r.Float("_ContrastFar", p._ContrastFar);
    return p;
}

} // namespace

void GraphicsToolGame::RegisterSceneComponent() {
    platform::SceneComponents::Add("GraphicsToolGame", [](platform::GameObject& go, const platform::SceneComponents::Settings& s,
                                                          const std::string& place) {
        const platform::ui::SceneSettingsReader r(s, place, {"environmentShaderParams"});
        auto tool = std::make_unique<GraphicsToolGame>();
        if (r.Has("environmentShaderParams")) {
            const auto& params = s["environmentShaderParams"];
            if (!params.is_object()) throw platform::FormatException(place + ".environmentShaderParams: expected an object");
            tool->_settings.environmentShaderParams = ReadShaderParams(params, place + ".environmentShaderParams");
        }
        go.AttachComponent(std::move(tool));
    });
}

void GraphicsToolGame::SetShaderParams(const ShaderParams& p, const std::string& postfix) {
    using platform::Shader;
    Shader::SetGlobalColor("_HColor" + postfix, p._HColor);
    Shader::SetGlobalFloat("_FogPower" + postfix, p._fogPower);
    Shader::SetGlobalFloat("_HGradient" + postfix, p._HGradient);
    Shader::SetGlobalFloat("_Height" + postfix, p._Height);
    Shader::SetGlobalFloat("_FarDistance" + postfix, p._FarDistance);
    Shader::SetGlobalFloat("_SaturationNear" + postfix, p._SaturationNear);
    Shader::SetGlobalFloat("_BrightnessNear" + postfix, p._BrightnessNear);
    Shader::SetGlobalFloat("_ContrastNear" + postfix, p._ContrastNear);
    Shader::SetGlobalFloat("_SaturationFar" + postfix, p._SaturationFar);
    Shader::SetGlobalFloat("_BrightnessFar" + postfix, p._BrightnessFar);
    Shader::SetGlobalFloat("_ContrastFar" + postfix, p._ContrastFar);
}

} // namespace Game
