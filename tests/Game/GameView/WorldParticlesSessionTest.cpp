// The effects of the world in the whole client, headless: drawn as the window draws them,
// an upgrade's burst at a mine reaches the renderer in the world's picture, with the game
// camera's view.
#include <gtest/gtest.h>

#include <memory>

#include "Backend/HeadlessBackend.h"
#include "AppSystems/Scenes/ScenesManager.h"
#include "AppSystems/SystemState/GameRestarter.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/GameCamera/CameraController.h"
#include "Game/GameView/WorldDrawing.h"
#include "Render/ParticleRenderer.h"
#include "Particles/ParticleSystem.h"
#include "Support/HeadlessClientFixture.h"

namespace {

using AppSystems::DependencyScope;

class WorldParticlesSession : public TestSupport::HeadlessClientFixture {
protected:
    WorldParticlesSession() : HeadlessClientFixture("dravolt_particles_") {}
    void TearDown() override {
        drawing.reset();
        HeadlessClientFixture::TearDown();
    }
    bool RunUntilLoaded() {
        for (int i = 0; i < 600; ++i) {
            Backend.Step(1.0 / 60);
            if (AppSystems::GameRestarter::IsRestarting() || !DependencyScope::Game() || DependencyScope::Game()->IsDisposed())
                continue;
            auto scenes = DependencyScope::Game()->TryResolve<AppSystems::ScenesManager>();
            if (scenes && scenes->LoadingDone()) return !scenes->LoadingFailed();
        }
        return false;
    }
    // The particle vertices the last frame drew in the world's picture (depth-tested) and
    // over the interface, and the number of their draws.
    struct Drawn {
        int draws = 0, vertices = 0;
    };
    Drawn ParticlesDrawn(bool world) {
        Drawn drawn;
        for (const auto& draw : Backend.renderer().draws())
            if (draw.programName == "Particles" && (draw.depth != platform::render::DepthMode::Off) == world) {
                ++drawn.draws;
                drawn.vertices += draw.count;
            }
        return drawn;
    }

    platform::HeadlessBackend Backend;
    std::unique_ptr<Game::WorldDrawing> drawing = std::make_unique<Game::WorldDrawing>(Backend.renderer());
};

TEST_F(WorldParticlesSession, AnUpgradeBurstAtAMineIsDrawnInTheWorldWithTheGameCamera) {
    Start();
    ASSERT_TRUE(RunUntilLoaded());
    auto& particles = platform::ParticleRenderer::Instance();
    ASSERT_TRUE(particles.attached());
    auto camera = DependencyScope::Game()->Resolve<Game::CameraController>();
    EXPECT_EQ(particles.worldCamera(), camera->Camera());

    auto& mines = *DependencyScope::Game()->Resolve<Game::MiningPointsLogicManager>();
    mines.UnlockMiningPointNoCharge("Mine_01");
    DependencyScope::Game()->Resolve<Game::CurrencyLogicManager>()->AddNoQuestsNotify("Soft", 1e9, "test");
    for (int i = 0; i < 3; ++i) Backend.Step(1.0 / 60);
    const Drawn before = ParticlesDrawn(true);
    ASSERT_TRUE(mines.GetMiningPoint("Mine_01")->TryUpgrade(Definitions::Enums::MiningPointStat::ProductionSpeed));
    for (int i = 0; i < 6; ++i) Backend.Step(1.0 / 60);
    const Drawn after = ParticlesDrawn(true);
    EXPECT_EQ(after.draws, 1);  // every world effect in one draw
    EXPECT_GT(after.vertices, before.vertices);
}

} // namespace
