/*
 * Holds the GLSL for the built-in world shaders and ties each name to its passes, queue and source
 * text. Table assembles everything once, on first use, and both registration and source lookup
 * read from it. RegisterWorldShaders must run before a material looks up one of these names, while
 * FindWorldShaderSource returns the text to compile. Meshes share an instanced vertex stage,
 * billboards use vertices already in world space, and blits use the full-screen triangle. Shaders
 * built with the environment block take fog and grading from globals, which
 * EnsureEnvironmentDefaults fills where unset.
 */
#include "Render/World/WorldShaders.h"

#include <cstring>
#include <memory>
#include <vector>

#include "Render/RenderDevice.h"
#include "Render/World/Material.h"

namespace platform {
namespace {


// Mesh inputs and the per-instance matrix and colour.
const char* const kInstancedVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_color;
uniform mat4 u_viewProjection;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = normalize(transpose(inverse(mat3(model))) * a_normal);
    v_color = a_color * i_color;
    gl_Position = u_viewProjection * world;
}
)";

// Sun, ambient, height fog and distance grading (the environment values).
const char* const kEnvironment = R"(
uniform vec3 u_cameraPosition;
uniform vec3 u_cameraForward;
uniform vec3 u_cameraFocus;
uniform vec4 _HColor;
uniform float _FogPower;
uniform float _HGradient;
uniform float _Height;
uniform float _FarDistance;
uniform float _SaturationNear;
uniform float _SaturationFar;
uniform float _BrightnessNear;
uniform float _BrightnessFar;
uniform float _ContrastNear;
uniform float _ContrastFar;
const vec3 SUN_DIRECTION = normalize(vec3(-0.4, -0.8, -0.45));
const vec3 SUN_COLOR = vec3(1.0, 0.945, 0.855);
const vec3 AMBIENT = vec3(0.561, 0.651, 0.780) * 0.45;
vec3 Lit(vec3 albedo, vec3 normal) {
    float sun = max(dot(normalize(normal), -SUN_DIRECTION), 0.0);
    return albedo * (AMBIENT + SUN_COLOR * sun * 0.8);
}
vec3 Environment(vec3 color, vec3 world) {
    // Far is measured from the ground point the camera looks at: the diorama's middle is
    // near, its rim far, whatever the camera's height.
    float far = clamp(length(world.xz - u_cameraFocus.xz) / max(_FarDistance * 0.5, 0.001), 0.0, 1.0);
    float low = clamp(1.0 - world.y / max(_Height, 0.001), 0.0, 1.0);
    float fog = clamp(_HGradient * pow(low, max(_FogPower, 0.001)) * far, 0.0, 1.0);
    color = mix(color, _HColor.rgb, fog);
    float luma = dot(color, vec3(0.299, 0.587, 0.114));
    color = mix(vec3(luma), color, mix(_SaturationNear, _SaturationFar, far));
    color *= mix(_BrightnessNear, _BrightnessFar, far);
    color = (color - 0.5) * mix(_ContrastNear, _ContrastFar, far) + 0.5;
    return clamp(color, 0.0, 1.0);
}
)";

// Takes the normal from the screen derivatives of the world position, so each triangle is shaded
// flat. The vertex normal only decides which way that normal points, as the cross product's sign
// depends on the triangle's orientation on screen.
const char* const kLitFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
uniform vec4 _Color;
out vec4 o_color;
void main() {
    vec3 n = normalize(cross(dFdx(v_world), dFdy(v_world)));
    if (dot(n, v_normal) < 0.0) n = -n;
    vec4 albedo = v_color * _Color;
    o_color = vec4(Environment(Lit(albedo.rgb, n), v_world), 1.0);
}
)";

// The mask is read at the pixel's own screen position, so it must be drawn from the same view as
// the ground. The tone comes from map coordinates instead and stays fixed to the terrain: map
// point (0.5, 0.25) falls in cell (80, 40) of 160 by 160. Without a mask all ground is dirty.
const char* const kGroundFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
uniform sampler2D _MaskTex;
uniform vec2 u_targetSize;
uniform mat4 _TerrainMatrix;
uniform vec4 _DirtyColor;
uniform vec4 _DirtyColor2;
uniform vec4 _CleanColor;
uniform vec4 _CleanColor2;
uniform float _HasMask;
out vec4 o_color;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
void main() {
    // Map coordinates (0..1 over the map) pick the tone of each ground cell.
    vec2 map = (inverse(_TerrainMatrix) * vec4(v_world, 1.0)).xz + 0.5;
    float cell = Hash(floor(map * 160.0));
    float clean = _HasMask > 0.5 ? texture(_MaskTex, gl_FragCoord.xy / u_targetSize).r : 0.0;
    vec3 dirty = mix(_DirtyColor.rgb, _DirtyColor2.rgb, step(0.75, cell) * 0.35);
    vec3 grass = mix(_CleanColor.rgb, _CleanColor2.rgb, step(0.7, cell) * 0.5);
    vec3 albedo = mix(dirty, grass, smoothstep(0.3, 0.7, clean));
    o_color = vec4(Environment(Lit(albedo, vec3(0.0, 1.0, 0.0)), v_world), 1.0);
}
)";

// Writes one to every channel wherever its geometry lands; vertex and material colours play no
// part.
const char* const kMaskFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = vec4(1.0); }
)";

// _FowCircle holds the centre's world x and z, then the radius. At radius 20 the haze starts at
// distance 14 and reaches its full 0.35 at 28.
const char* const kFogRingFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
uniform vec4 _FowCircle;
uniform vec4 _HColor;
out vec4 o_color;
void main() {
    float d = distance(v_world.xz, _FowCircle.xy);
    float haze = smoothstep(_FowCircle.z - 6.0, _FowCircle.z + 8.0, d) * 0.35;
    o_color = vec4(_HColor.rgb, haze);
}
)";

// Works on the finished picture, so it rebuilds each pixel's ground point from the inverse matrix;
// the divides by w are needed before the two points can form a ray. A ray almost level with the
// ground keeps t at 0 to avoid dividing by nearly zero. At radius 20, pixels up to distance 18
// keep their colour and those from 22 on are fully darkened.
const char* const kFogOfWarFragment = R"(
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform mat4 u_inverseViewProjection;
uniform vec4 _FowCircle;
uniform vec4 _HColor;
out vec4 o_color;
void main() {
    vec4 color = texture(_MainTex, v_uv);
    // The ground point of the pixel: its ray from the near to the far plane meets y = 0.
    vec2 ndc = v_uv * 2.0 - 1.0;
    vec4 nearPoint = u_inverseViewProjection * vec4(ndc, -1.0, 1.0);
    vec4 farPoint = u_inverseViewProjection * vec4(ndc, 1.0, 1.0);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    vec3 dir = farPoint.xyz - nearPoint.xyz;
    float t = abs(dir.y) > 1e-6 ? -nearPoint.y / dir.y : 0.0;
    vec3 ground = nearPoint.xyz + dir * t;
    float d = distance(ground.xz, _FowCircle.xy);
    float outside = smoothstep(_FowCircle.z - 2.0, _FowCircle.z + 2.0, d);
    float luma = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    vec3 dark = mix(vec3(luma), color.rgb, 0.3) * 0.55;
    dark = mix(dark, _HColor.rgb * 0.55, 0.15);
    o_color = vec4(mix(color.rgb, dark, outside), 1.0);
}
)";

// Each pixel looks up where its colour comes from, so a shorter offset magnifies. With _Spherize 1
// the offset is halved at the centre and unchanged from r = 0.5; the twist ends at 0.6. With both
// at zero the picture stays as it was.
const char* const kTimeSkipFragment = R"(
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _Center;
uniform float _Spherize;
uniform float _Twist;
out vec4 o_color;
void main() {
    vec2 d = v_uv - _Center.xy;
    float r = length(d);
    // Spherize pulls the middle out like a lens; twist turns it, fading out with distance.
    float bulge = 1.0 - _Spherize * (1.0 - clamp(r * 2.0, 0.0, 1.0)) * 0.5;
    float angle = _Twist * (1.0 - smoothstep(0.0, 0.6, r));
    float s = sin(angle), c = cos(angle);
    vec2 turned = mat2(c, -s, s, c) * (d * bulge);
    o_color = vec4(texture(_MainTex, clamp(_Center.xy + turned, 0.0, 1.0)).rgb, 1.0);
}
)";

// Keeps the source's alpha, while the other two blit shaders write 1.
const char* const kCopyFragment = R"(
in vec2 v_uv;
uniform sampler2D _MainTex;
out vec4 o_color;
void main() { o_color = texture(_MainTex, v_uv); }
)";

// World sprites and labels: quads already in world space (no instancing).
const char* const kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_params;
uniform mat4 u_viewProjection;
out vec3 v_world;
out vec2 v_uv;
out vec4 v_color;
out float v_glyph;
void main() {
    v_world = a_position;
    v_uv = a_uv;
    v_color = a_color;
    v_glyph = a_params.y;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// Sprites are premultiplied, glyphs signed distances (0.5 on the outline) smoothed over
// one screen pixel; both take the height fog and grading of the world behind them.
const char* const kSpriteFragment = R"(
in vec3 v_world;
in vec2 v_uv;
in vec4 v_color;
in float v_glyph;
uniform sampler2D u_sprites;
uniform sampler2D u_glyphs;
uniform vec4 _Color;
out vec4 o_color;
void main() {
    vec4 tint = v_color * _Color;
    float alpha;
    vec3 rgb;
    if (v_glyph > 0.5) {
        float d = texture(u_glyphs, v_uv).r;
        float w = clamp(fwidth(d) * 0.7, 0.01, 0.25);
        alpha = tint.a * smoothstep(0.5 - w, 0.5 + w, d);
        rgb = tint.rgb;
    } else {
        vec4 s = texture(u_sprites, v_uv);
        alpha = s.a * tint.a;
        rgb = s.a > 0.0 ? s.rgb / s.a * tint.rgb : vec3(0.0);
    }
    if (alpha < 0.004) discard;
    o_color = vec4(Environment(rgb, v_world) * alpha, alpha);
}
)";

struct Entry {
    const char* name;
    std::vector<std::string> passes;
    int queue;
    std::string vertex;
    std::string fragment;  // the version line and, for lit ones, the environment come first
    // Points into the two strings above, so an entry must not be copied or moved once this is set.
    WorldShaderSource source{};
};

// GLSL wants the version line first and functions declared before use, hence the order. Bodies
// built without the environment declare _HColor themselves if they need it.
std::string Fragment(const char* body, bool environment) {
    return std::string("#version 330 core\n") + (environment ? kEnvironment : "") + body;
}

const std::vector<Entry>& Table() {
    static const std::vector<Entry> table = [] {
        const std::string fullScreen = render::RenderDevice::FullScreenTriangleVertexSource();
        std::vector<Entry> t{
            {"Dravolt/WorldLit", {"Forward"}, RenderQueue::Geometry, kInstancedVertex, Fragment(kLitFragment, true)},
            {"Dravolt/Ground", {"Forward"}, RenderQueue::Geometry - 100, kInstancedVertex, Fragment(kGroundFragment, true)},
            {"Dravolt/TerrainMask", {"TerrainMask"}, RenderQueue::Geometry, kInstancedVertex, Fragment(kMaskFragment, false)},
            {"Dravolt/FogRing", {"Forward"}, RenderQueue::Transparent, kInstancedVertex, Fragment(kFogRingFragment, false)},
            {"Dravolt/FogOfWar", {"Blit"}, RenderQueue::Overlay, fullScreen, Fragment(kFogOfWarFragment, false)},
            {"Dravolt/TimeSkip", {"Blit"}, RenderQueue::Overlay, fullScreen, Fragment(kTimeSkipFragment, false)},
            {"Dravolt/WorldSprite", {"Forward"}, RenderQueue::Transparent, kBillboardVertex, Fragment(kSpriteFragment, true)},
            {"Dravolt/Copy", {"Blit"}, RenderQueue::Overlay, fullScreen, Fragment(kCopyFragment, false)},
        };
        // Set only after the vector holds its own strings; pointers taken in the initialiser list
        // would die with it. Returning the vector leaves its elements in place, so these stay
        // valid.
        for (Entry& e : t) e.source = {e.vertex.c_str(), e.fragment.c_str()};
        return t;
    }();
    return table;
}

} // namespace

// Null for an unknown name and for a pass other than 0, as each entry has a single pass. The
// result points into the static table, so the caller must not free it.
const WorldShaderSource* FindWorldShaderSource(const std::string& shaderName, int passIndex) {
    for (const Entry& e : Table())
        if (shaderName == e.name) {
            if (passIndex != 0) return nullptr;
            return &e.source;
        }
    return nullptr;
}

void RegisterWorldShaders() {
    // Names already registered are skipped, so repeated calls are harmless and existing materials
    // keep their shader.
    for (const Entry& e : Table())
        if (!Shader::Find(e.name)) Shader::Register(std::make_shared<Shader>(e.name, e.passes, e.queue));
}

// Fills only globals that have no value yet, so settings made earlier survive. Zeros would not do
// as defaults: a contrast of 0 turns every pixel mid grey. With these values, ground at y = 0 that
// lies 45 units from the focus gets far = 1 and fog 0.35; at 22.5 units the fog is 0.175.
void EnsureEnvironmentDefaults() {
    struct Value {
        const char* name;
        float value;
    };
    static const Value floats[] = {{"_FogPower", 1.2f},     {"_HGradient", 0.35f},     {"_Height", 6.0f},
                                   {"_FarDistance", 90.0f}, {"_SaturationNear", 1.05f}, {"_SaturationFar", 0.7f},
                                   {"_BrightnessNear", 1.0f}, {"_BrightnessFar", 1.08f}, {"_ContrastNear", 1.0f},
                                   {"_ContrastFar", 0.9f}};
    if (!Shader::HasGlobal("_HColor")) Shader::SetGlobalColor("_HColor", {0.663f, 0.784f, 0.902f, 1.0f});
    for (const Value& v : floats)
        if (!Shader::HasGlobal(v.name)) Shader::SetGlobalFloat(v.name, v.value);
}

} // namespace platform
