#pragma once
// The world's GLSL 330 shader set and the Shader objects that name it:
//   "Dravolt/WorldLit"    pass "Forward": flat-lit vertex colours, instanced (matrix and
//                          colour per instance), height fog and near/far colour grading
//   "Dravolt/Ground"      pass "Forward": the ground, dirty or clean by "_MaskTex"
//   "Dravolt/TerrainMask" pass "TerrainMask": writes the clean patches into the mask
//   "Dravolt/FogRing"     pass "Forward" (blended): haze beyond "_FowCircle"
//   "Dravolt/FogOfWar"    full screen: darkens and desaturates outside "_FowCircle"
//   "Dravolt/TimeSkip"    full screen: "_Spherize" and "_Twist" about "_Center"
//   "Dravolt/WorldSprite" pass "Forward" (blended): world sprites and labels
//   "Dravolt/Copy"        full screen: a plain copy
// Full-screen shaders read the blit source as "_MainTex".
#include <string>

namespace platform {

struct WorldShaderSource {
    const char* vertex;
    const char* fragment;
};

// The sources of a shader's pass (null when the shader has no such pass).
const WorldShaderSource* FindWorldShaderSource(const std::string& shaderName, int passIndex);
// Registers the Shader objects above (idempotent).
void RegisterWorldShaders();
// The environment values of the art direction, for globals nobody has set yet.
void EnsureEnvironmentDefaults();

} // namespace platform
