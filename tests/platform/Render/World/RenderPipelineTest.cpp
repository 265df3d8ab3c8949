#include <gtest/gtest.h>

#include "Render/World/RenderPipeline.h"
#include "platform/Render/World/WorldTestScene.h"

namespace {

using namespace world_test;

// A pass that notes when it ran and takes a temporary target it never releases.
struct NotingPass : platform::RenderPass {
    std::vector<std::string>* Log;
    std::string Name;
    NotingPass(std::vector<std::string>* log, std::string name, platform::RenderPassEvent when) : Log(log), Name(std::move(name)) {
        renderPassEvent = when;
    }
    void OnCameraSetup(platform::CommandBuffer& cmd, const platform::RenderingData& data) override {
        Log->push_back("setup " + Name);
        auto d = data.cameraTargetDescriptor;
        d.depthBufferBits = 0;
        cmd.GetTemporaryRT(platform::Shader::PropertyToID("_" + Name), d);
    }
    void Execute(platform::RenderContext& context, const platform::RenderingData&) override {
        Log->push_back("execute " + Name);
        platform::CommandBuffer cmd;
        cmd.Blit(platform::RenderTargetIdentifier::CameraTarget(), platform::RenderTargetIdentifier("_" + Name));
        cmd.SetGlobalTexture(platform::Shader::PropertyToID("_Last"), platform::RenderTargetIdentifier("_" + Name));
        context.ExecuteCommandBuffer(cmd);
    }
    void FrameCleanup(platform::CommandBuffer&) override { Log->push_back("cleanup " + Name); }
};

struct NotingFeature : platform::RendererFeature {
    std::vector<std::unique_ptr<NotingPass>> Passes;
    int Created = 0;
    void Create() override { ++Created; }
    void AddRenderPasses(platform::WorldRenderer& renderer, platform::RenderingData&) override {
        for (auto& p : Passes) renderer.EnqueuePass(p.get());
    }
};

TEST(WorldPipeline, PassesRunByEventAroundTheBuiltInDrawsAndTemporariesArePooled) {
    SceneGuard guard;
    TopCamera();
    auto material = std::make_shared<platform::Material>("Lit", LitShader());
    Place(Triangle(), material, {});
    platform::RecordingWorldDevice device;
    platform::WorldRenderer renderer(device);
    std::vector<std::string> log;
    auto feature = std::make_shared<NotingFeature>();
    feature->Passes.push_back(std::make_unique<NotingPass>(&log, "after", platform::RenderPassEvent::AfterRenderingOpaques));
    feature->Passes.push_back(std::make_unique<NotingPass>(&log, "before", platform::RenderPassEvent::BeforeRenderingOpaques));
    renderer.AddFeature(feature);
    EXPECT_EQ(feature->Created, 1);

    renderer.Render();
    EXPECT_EQ(log, (std::vector<std::string>{"setup before", "execute before", "setup after", "execute after",
                                             "cleanup before", "cleanup after"}));
    auto ops = device.Ops();
    // The opaque draw sits between the two passes; the picture goes to the screen last.
    std::vector<std::string> draws;
    for (const auto& op : ops)
        if (op.rfind("draw", 0) == 0 || op.rfind("blit", 0) == 0) draws.push_back(op);
    EXPECT_EQ(draws, (std::vector<std::string>{"blit _CameraColorTexture->_before", "draw _CameraColorTexture Lit x1",
                                               "blit _CameraColorTexture->_after", "blit _CameraColorTexture->screen"}));
    ASSERT_TRUE(platform::Shader::GetGlobalTexture("_Last"));
    EXPECT_EQ(platform::Shader::GetGlobalTexture("_Last")->name(), "_after");
    EXPECT_EQ(renderer.temporaries().boundCount(), 0);
    EXPECT_EQ(renderer.temporaries().pooledCount(), 2);

    int live = platform::RenderTexture::LiveCount();
    renderer.Render();  // the same frame again takes the pooled textures
    EXPECT_EQ(platform::RenderTexture::LiveCount(), live);
}

TEST(WorldPipeline, InterfaceCamerasAreLeftAloneAndTargetTexturesGetThePicture) {
    SceneGuard guard;
    platform::Camera* world = TopCamera();
    platform::Camera* ui = TopCamera("UICamera");
    ui->SetCullingMask(1u << platform::Layers::UI);
    auto rt = std::make_shared<platform::RenderTexture>(platform::RenderTextureDescriptor{64, 32}, "Preview");
    platform::Camera* preview = TopCamera("PreviewCamera");
    preview->SetTargetTexture(rt);
    preview->SetDepth(-1);
    world->SetDepth(1);
    platform::RecordingWorldDevice device;
    platform::WorldRenderer renderer(device);
    renderer.Render();
    EXPECT_EQ(renderer.stats().cameras, 2);
    std::vector<std::string> shown;
    for (const auto& op : device.Ops())
        if (op.rfind("blit", 0) == 0) shown.push_back(op);
    EXPECT_EQ(shown, (std::vector<std::string>{"blit _CameraColorTexture->Preview", "blit _CameraColorTexture->screen"}));
}

} // namespace
