/*
 * Installs the world pipeline, adds the game's render features to it and attaches the particles to
 * the same device; destruction undoes this in reverse, particles first.
 */
#include "Game/GameView/WorldDrawing.h"

#include "Particles/ParticleRenderer.h"
#include "RenderFeatures/GameRenderer.h"

namespace Game {

WorldDrawing::WorldDrawing(platform::render::RenderDevice& renderer) : _world(platform::WorldRendering::Install(renderer)) {
    InstallGameRenderFeatures(_world.renderer());
    platform::ParticleRenderer::Instance().Attach(renderer);
}

WorldDrawing::~WorldDrawing() {
    platform::ParticleRenderer::Instance().Detach();
    platform::WorldRendering::Uninstall();
}

} // namespace Game
