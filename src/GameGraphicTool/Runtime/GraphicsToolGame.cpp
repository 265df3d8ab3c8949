/*
 * Writes one set of fog and distance grading values to global shader properties, which are
 * addressed by name.
 */
#include "GameGraphicTool/Runtime/GraphicsToolGame.h"

namespace Game {

// The postfix is appended to each name as it stands: an empty one writes "_Height", while "_B"
// would write "_Height_B", so several sets can live side by side.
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
