#pragma once
// The late-game level in the whole session (every mine with its ship, billboard and
// manager figures, every building, the scene environment with every prop group) drawn
// by the world pipeline with the game's features on a renderer of choice, from the
// diorama camera over the map's middle, after two seconds of play. The shared random
// source is seeded for the session, so the figures stroll the same way every run.
//   LateGameFrame level("name", &backend.renderer());   // null: the session's recording renderer
//   level.Frame();   // one more step of play, drawn
#include <memory>

#include "Backend/FrameLoop.h"
#include "Game/GameView/WorldProfiles.h"
#include "Game/MiniClient.h"
#include "Random/Random.h"
#include "Render/World/GpuWorldDevice.h"
#include "RenderFeatures/GameRenderer.h"
#include "Support/DioramaCamera.h"

namespace Game::Testing {

class LateGameFrame {
public:
    static constexpr int Width = 540;
    static constexpr int Height = 960;
    static constexpr int Dpi = 160;

    explicit LateGameFrame(const char* name, platform::render::RenderDevice* target = nullptr)
        : _seeded(Seeded()), app(name, ShippedDefinitions()) {
        app.RunLoadGame(10);
        GrowBase(app, BaseStage::LateGame);
        app.Restart();
        app.RunLoadGame(10);
        _renderer = target ? target : &app.Backend.renderer();
        world = &platform::WorldRendering::Install(*_renderer);
        Game::InstallGameRenderFeatures(world->renderer());
        ::Testing::DioramaCamera(60.0f, 150.0f, 400.0f);
        // Warm: the zone grown in, figures walking, buffers grown; the last frames drawn on
        // the renderer too, so that what it keeps from frame to frame is used.
        for (int i = 0; i < 120; ++i) {
            app.Frames(1);
            if (i >= 117 && _renderer != &app.Backend.renderer()) _renderer->RenderFrame(Width, Height, Dpi);
        }
    }
    ~LateGameFrame() {
        platform::WorldRendering::Uninstall();
        platform::Random::SetShared(nullptr);
    }
    LateGameFrame(const LateGameFrame&) = delete;
    LateGameFrame& operator=(const LateGameFrame&) = delete;

    // One step of play, then the frame drawn on the renderer.
    void Frame() {
        platform::FrameLoop::RunFrame(1.0 / 60.0);
        _renderer->RenderFrame(Width, Height, Dpi);
    }

private:
    static bool Seeded() {
        platform::Random::SetShared(std::make_shared<platform::Random>(20240501));
        return true;
    }
    bool _seeded;
    platform::render::RenderDevice* _renderer = nullptr;

public:
    MiniClient app;
    platform::WorldRendering* world = nullptr;
};

} // namespace Game::Testing
