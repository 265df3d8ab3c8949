/*
 * Creates the world's materials and fits a renderer with its particle, terrain mask, fog of war
 * and time-skip features. Each feature gets its settings before it is handed to the renderer. The
 * returned struct shares ownership of the last three, so the caller can still reach their settings
 * and play the time skip.
 */
#include "RenderFeatures/GameRenderer.h"

#include "Models/ModelLibrary.h"
#include "Models/Primitives.h"
#include "Render/ParticleRenderer.h"
#include "Render/World/WorldShaders.h"
#include "Scene/Layers.h"

namespace Game {
namespace {

platform::ParticleCurve Curve(std::vector<glm::vec2> keys) {
    platform::ParticleCurve c;
    c.keys = std::move(keys);
    return c;
}

platform::MaterialPtr Make(const char* name, const char* shader) {
    // Registration has to come before the lookup by name; doing it here means no material depends
    // on another having been made first.
    platform::RegisterWorldShaders();
    return std::make_shared<platform::Material>(name, platform::Shader::Find(shader));
}

} // namespace

platform::MaterialPtr MakeGroundMaterial() {
    auto m = Make("Ground", "Dravolt/Ground");
    m->SetColor("_DirtyColor", platform::ModelLibrary::ParseColor("dirt"));
    m->SetColor("_DirtyColor2", platform::ModelLibrary::ParseColor("dirt_dark"));
    m->SetColor("_CleanColor", platform::ModelLibrary::ParseColor("grass"));
    m->SetColor("_CleanColor2", platform::ModelLibrary::ParseColor("grass_dark"));
    return m;
}

platform::MaterialPtr MakeCleanPatchMaterial() { return Make("CleanPatch", "Dravolt/TerrainMask"); }

platform::MaterialPtr MakeFogRingMaterial() { return Make("FogRing", "Dravolt/FogRing"); }

GameRendererFeatures InstallGameRenderFeatures(platform::WorldRenderer& renderer) {
    GameRendererFeatures f;
    // World particles inside the picture, before the fog of war darkens what lies outside.
    renderer.AddFeature(std::make_shared<platform::WorldParticlesFeature>());
    f.terrain = std::make_shared<TerrainRendererFeature>();
    f.terrain->Resources = std::make_shared<TerrainMaskResources>();
    f.terrain->Resources->_terrainMaterial = MakeGroundMaterial();
    f.terrain->Resources->_terrainMesh = platform::GroundShapes::Quad();
    // The mask holds one bit per layer, so the layer index becomes a shift: index 3 would give 8.
    // With a mask of 0 the terrain pass returns without drawing.
    f.terrain->Settings.LayerMask = 1u << platform::Layers::TerrainMask;
    f.terrain->Settings.ShaderTags = {"TerrainMask"};
    renderer.AddFeature(f.terrain);

    f.fogOfWar = std::make_shared<FogOfWarRendererFeature>();
    f.fogOfWar->name = "FogOfWar";
    f.fogOfWar->_settings.blitMaterial = Make("FogOfWar", "Dravolt/FogOfWar");
    // After the haze of the fog ring, so the darkening covers it too.
    f.fogOfWar->_settings.renderPassEvent = platform::RenderPassEvent::AfterRenderingTransparents;
    renderer.AddFeature(f.fogOfWar);

    f.timeSkip = std::make_shared<TimeSkipRenderFeature>();
    f.timeSkip->name = "TimeSkip";
    f.timeSkip->_settings.blitMaterial = Make("TimeSkip", "Dravolt/TimeSkip");
    f.timeSkip->_settings.renderPassEvent = platform::RenderPassEvent::AfterRendering;
    f.timeSkip->_duration = 2.0f;
    // Keys are pairs of progress and value: 0 at the start, 1 halfway (1 s into the 2 s) and 0
    // again at the end, so the distortion does not stop with a jump.
    f.timeSkip->_spherizeCurve = Curve({{0, 0}, {0.5f, 1}, {1, 0}});
    f.timeSkip->_twistCurve = Curve({{0, 0}, {0.5f, 3}, {1, 0}});
    // Only a value above 0 matters, as it switches the burst on. It is back to 0 at 0.75, or 1.5
    // s, shortly before the callback at 0.8, or 1.6 s.
    f.timeSkip->_emissionCurve = Curve({{0, 0}, {0.1f, 1}, {0.7f, 1}, {0.75f, 0}, {1, 0}});
    renderer.AddFeature(f.timeSkip);
    return f;
}

} // namespace Game
