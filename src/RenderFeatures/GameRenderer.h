#pragma once
// The game's renderer asset: which features the world pipeline runs, in order, with
// their settings and materials: the terrain mask before the opaque draws, the fog of
// war after the blended ones (it darkens the fog ring's haze too), the time-skip
// distortion last.
#include <memory>

#include "Render/World/RenderPipeline.h"
#include "RenderFeatures/ColorBlit.h"
#include "RenderFeatures/TerrainMask.h"
#include "RenderFeatures/TimeSkipRenderFeature.h"

namespace Game {

struct GameRendererFeatures {
    std::shared_ptr<TerrainRendererFeature> terrain;
    std::shared_ptr<FogOfWarRendererFeature> fogOfWar;
    std::shared_ptr<TimeSkipRenderFeature> timeSkip;
};

GameRendererFeatures InstallGameRenderFeatures(platform::WorldRenderer& renderer);

// The materials of the world's ground, clean patches and fog ring.
platform::MaterialPtr MakeGroundMaterial();
platform::MaterialPtr MakeCleanPatchMaterial();
platform::MaterialPtr MakeFogRingMaterial();

} // namespace Game
