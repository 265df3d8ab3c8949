#pragma once
// Everything that draws the game's world on a renderer, as the window does it: the world
// pipeline with the game's render features, and the particles (the world's effects and the
// interface's reward particles). The game camera hands the particles its camera.
//   Game::WorldDrawing drawing(backend.renderer());   // until it goes out of scope
#include "Render/RenderDevice.h"
#include "Render/World/GpuWorldDevice.h"

namespace Game {

class WorldDrawing {
public:
    explicit WorldDrawing(platform::render::RenderDevice& renderer);
    ~WorldDrawing();
    WorldDrawing(const WorldDrawing&) = delete;
    WorldDrawing& operator=(const WorldDrawing&) = delete;

    platform::WorldRendering& world() const { return _world; }

private:
    platform::WorldRendering& _world;
};

} // namespace Game
