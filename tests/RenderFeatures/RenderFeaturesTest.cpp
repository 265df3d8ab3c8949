/*
 * Renders small scenes without a real GPU and checks what the game's render features add to a
 * frame. Most tests use a RecordingWorldDevice, which logs operations as text, and compare blits
 * and draws by their strings; the last one reads draws and buffer bytes from the headless backend.
 * Features are added to a WorldRenderer, which runs their passes on Render. Log lines pile up
 * across frames, so tests clear them between renders they want to tell apart. Shader globals, the
 * fog switch, the clock and the screen size are process-wide, so setup and order matter.
 */
#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"

#include "App/Time.h"
#include "Core/Client/Coroutines/CoroutineTestSupport.h"
#include "Display/Screen.h"
#include "Log/Log.h"
#include "Models/Primitives.h"
#include "Render/World/GpuWorldDevice.h"
#include "Render/World/WorldShaders.h"
#include "RenderFeatures/GameRenderer.h"
#include "platform/Render/World/WorldTestScene.h"

namespace {

using namespace world_test;

// Keeps a copy of every event, so messages can be counted after the sink has been removed.
struct CapturedLog : platform::ILogEventSink {
    void Emit(const platform::LogEvent& e) override { Events.push_back(e); }
    std::vector<platform::LogEvent> Events;
};

// The recorded blits of the last frame (copies to the screen or a camera texture left out).
std::vector<std::string> Blits(const platform::RecordingWorldDevice& device) {
    std::vector<std::string> out;
    // rfind with position 0 only matches at the start, so it serves as a starts-with test.
    for (const auto& op : device.Ops())
        if (op.rfind("blit", 0) == 0 && op.find("->screen") == std::string::npos) out.push_back(op);
    return out;
}

struct FeatureFixture : ::testing::Test {
    FeatureFixture() {
        // Shaders are looked up by name later on, so they are registered before a test creates a
        // material.
        platform::RegisterWorldShaders();
        camera = TopCamera();
    }
    // The switch is static and outlives the fixture; left on, it would add fog blits to later
    // tests.
    ~FeatureFixture() override { Game::FogOfWarPass::Enabled = false; }
    SceneGuard guard;
    platform::Camera* camera;
    // Declared before the renderer, which is built on it, and so destroyed after it.
    platform::RecordingWorldDevice device;
    platform::WorldRenderer renderer{device};
};

TEST_F(FeatureFixture, ColorBlitGoesThroughTempWhenSourceAndDestinationAreOneTarget) {
    struct Case {
        const char* Name;
        Game::BufferType Source, Destination;
        const char* SourceName;
        const char* DestinationName;
        std::vector<std::string> Blits;
    };
    // A target cannot safely be read and written in one blit. When source and destination are the
    // same, the material is applied on the way into _TempRT and a plain copy brings the result
    // back. With two different targets one blit is enough. The names count only for the Custom
    // type: the camera cases ignore _SourceTexture and _DestinationTexture.
    const Case cases[] = {
        {"camera to camera", Game::BufferType::CameraColor, Game::BufferType::CameraColor, "_SourceTexture",
         "_DestinationTexture",
         {"blit _CameraColorTexture->_TempRT (Tint)", "blit _TempRT->_CameraColorTexture"}},
        {"camera to a named texture", Game::BufferType::CameraColor, Game::BufferType::Custom, "_SourceTexture", "_Glow",
         {"blit _CameraColorTexture->_Glow (Tint)"}},
        {"named texture onto itself", Game::BufferType::Custom, Game::BufferType::Custom, "_Glow", "_Glow",
         {"blit _Glow->_TempRT (Tint)", "blit _TempRT->_Glow"}},
    };
    for (const Case& c : cases) {
        // A new device and renderer per case, so the log holds one feature's blits and nothing
        // from the case before.
        platform::RecordingWorldDevice rec;
        platform::WorldRenderer r(rec);
        auto feature = std::make_shared<Game::ColorBlitRendererFeature>();
        feature->name = "Tint";
        feature->_settings.blitMaterial = std::make_shared<platform::Material>("Tint", platform::Shader::Find("Dravolt/Copy"));
        feature->_settings.sourceType = c.Source;
        feature->_settings.destinationType = c.Destination;
        feature->_settings.sourceTextureId = c.SourceName;
        feature->_settings.destinationTextureId = c.DestinationName;
        r.AddFeature(feature);
        r.Render();
        EXPECT_EQ(Blits(rec), c.Blits) << c.Name;
        // The temporary has to be released by the end of the frame, in the one-blit case as well.
        EXPECT_EQ(r.temporaries().boundCount(), 0) << c.Name;
    }
}

TEST_F(FeatureFixture, FogBlitsOnlyWhileSwitchedOnAndNeverForSceneViewCameras) {
    auto features = Game::InstallGameRenderFeatures(renderer);
    const std::string fog = "blit _CameraColorTexture->_TempRT (FogOfWar)";
    // Looks for the tinted half of the fog's round trip; its name in brackets tells it from the
    // other features' blits.
    auto has = [&](const std::string& op) {
        auto ops = Blits(device);
        return std::find(ops.begin(), ops.end(), op) != ops.end();
    };
    Game::FogOfWarPass::Enabled = false;
    renderer.Render();
    EXPECT_FALSE(has(fog));  // enqueued, but switched off
    device.ClearLog();
    // The flag is read while rendering, so flipping it works without installing the features
    // again.
    Game::FogOfWarPass::Enabled = true;
    renderer.Render();
    EXPECT_TRUE(has(fog));
    device.ClearLog();
    // The switch stays on here, so the missing blit is due to the camera type alone.
    camera->SetCameraType(platform::CameraType::SceneView);
    renderer.Render();
    EXPECT_FALSE(has(fog));
}

TEST_F(FeatureFixture, AMissingBlitMaterialIsWarnedOnceAndAddsNoPass) {
    auto log = std::make_shared<CapturedLog>();
    platform::Log::AddEventSink(log);
    auto feature = std::make_shared<Game::FogOfWarRendererFeature>();
    renderer.AddFeature(feature);
    // Fog is on, so the absence of blits below comes from the missing material and not from the
    // switch.
    Game::FogOfWarPass::Enabled = true;
    // Three frames, because the warning must not repeat with each one.
    for (int i = 0; i < 3; ++i) renderer.Render();
    // The log keeps its sinks process-wide, so this one is taken out before the test ends.
    platform::Log::RemoveEventSink(log);
    int warnings = 0;
    for (const auto& e : log->Events)
        if (e.Message.find("Missing Blit Material. FogOfWarRendererFeature blit pass will not execute.") == 0) ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(Blits(device).empty());
}

TEST_F(FeatureFixture, TerrainMaskDrawsThePatchesAndBindsTheMaskOnlyWithLayers) {
    auto patch = Place(platform::GroundShapes::Circle16(), Game::MakeCleanPatchMaterial(), {0, 0, 0},
                       platform::Layers::TerrainMask, "Circle16");
    (void)patch;
    auto features = Game::InstallGameRenderFeatures(renderer);
    // No layers selected: the mask must be neither bound as a global nor mentioned in a device
    // operation, even though a patch is in the scene.
    features.terrain->Settings.LayerMask = 0;
    renderer.Render();
    EXPECT_FALSE(platform::Shader::HasGlobal("_MaskTex"));
    for (const auto& op : device.Ops()) EXPECT_EQ(op.find("_MaskTex"), std::string::npos) << op;

    // The mask holds one bit per layer, so the layer number is turned into its bit.
    features.terrain->Settings.LayerMask = 1u << platform::Layers::TerrainMask;
    device.ClearLog();
    renderer.Render();
    auto ops = device.Ops();
    // Gives the index of an operation, or the size of the log when it is absent. That is why the
    // draw is first checked to be below the size: otherwise a missing draw would pass the order
    // check that follows.
    auto at = [&](const std::string& op) { return std::find(ops.begin(), ops.end(), op) - ops.begin(); };
    ASSERT_LT(at("draw _MaskTex CleanPatch x1"), static_cast<long>(ops.size()));
    // Clearing after the draw would wipe the patches out of the mask.
    EXPECT_LT(at("clear _MaskTex"), at("draw _MaskTex CleanPatch x1"));
    auto mask = platform::Shader::GetGlobalTexture("_MaskTex");
    ASSERT_TRUE(mask);
    // The mask is a colour-only target of the camera's width, with no depth buffer.
    EXPECT_EQ(mask->descriptor().colorFormat, platform::RenderTextureFormat::RGB565);
    EXPECT_EQ(mask->width(), camera->pixelWidth());
    EXPECT_EQ(mask->descriptor().depthBufferBits, 0);
}

struct TimeSkipFixture : FeatureFixture, Core::Client::Testing::SchedulerFixture {
    // Runs the effect's routine on the scheduler that the second base class sets up; bases are
    // built before members, so Manager exists by then.
    Core::Client::ProcessAggregator Processes{&Manager};
    // One frame of `dt` seconds: the platform clock, then the scheduler.
    void Frame(float dt) {
        // The platform clock moves first, so routines stepped by the scheduler in this frame
        // already see the new time.
        platform::Time::BeginFrame(dt);
        Time.Delta = dt;
        Time.Frame();
    }
};

TEST_F(TimeSkipFixture, CallbackAtEightyPercentAndOffWithTheFinalValuesAtTheEnd) {
    platform::Time::Reset();
    auto features = Game::InstallGameRenderFeatures(renderer);
    ASSERT_EQ(Game::TimeSkipRenderFeature::Instance, features.timeSkip.get());
    auto* effect = Game::TimeSkipRenderFeature::Instance;
    // A duration of 2 seconds puts the callback at 0.8 * 2 = 1.6 seconds after the start.
    effect->_duration = 2.0f;
    // Refers to the feature's own material, so later reads see the values the running effect
    // writes. It is valid as long as the installed features are held.
    const platform::Material& material = *effect->_settings.blitMaterial;
    double calledAt = -1;
    int calls = 0;
    effect->PlayEffect(Processes, [&] {
        calledAt = platform::Time::time();
        ++calls;
    });
    // Without a given place the effect is centred, and the centre is set at once, before the first
    // step.
    EXPECT_EQ(material.GetVector("_Center"), glm::vec4(0.5f, 0.5f, 0, 0));
    // The routine's first step (the next frame) switches the pass on and starts the clock.
    double startedAt = -1, offAt = -1;
    // 30 frames of 0.1 s are 3 s, enough for the 2 s effect; the bound keeps a stuck effect from
    // looping forever.
    for (int i = 0; i < 30 && offAt < 0; ++i) {
        Frame(0.1f);
        if (effect->pass()->Enabled && startedAt < 0) startedAt = platform::Time::time();
        // The pass is also off before the effect begins, so the end is only taken once a start has
        // been seen.
        if (!effect->pass()->Enabled && startedAt >= 0) offAt = platform::Time::time();
    }
    EXPECT_EQ(calls, 1);
    // Measured from the frame that switched the pass on, not from the PlayEffect call, which
    // happened a frame earlier.
    EXPECT_NEAR(calledAt - startedAt, 1.6, 1e-4);
    EXPECT_NEAR(offAt - startedAt, 2.0, 1e-4);
    // The last step must land on the curves' end values instead of stopping at the last fraction
    // below 1.
    EXPECT_FLOAT_EQ(material.GetFloat("_Spherize"), effect->_spherizeCurve.Evaluate(1.0f));
    EXPECT_FLOAT_EQ(material.GetFloat("_Twist"), effect->_twistCurve.Evaluate(1.0f));

    // A place in pixels from the screen centre moves the centre by its share of the screen.
    platform::Screen::SetSize(200, 100);
    // 50 / 200 = 0.25 and -25 / 100 = -0.25, each added to 0.5, give (0.75, 0.25). The callback
    // may be null.
    effect->PlayEffect(Processes, {50, -25}, nullptr);
    EXPECT_EQ(material.GetVector("_Center"), glm::vec4(0.75f, 0.25f, 0, 0));
    // The second effect was started but not stepped; the aggregator is shut down while the
    // features it works on still exist.
    Processes.Uninit();
}

TEST_F(TimeSkipFixture, ThePassDrawsOnlyWhileAnEffectRuns) {
    platform::Time::Reset();
    auto features = Game::InstallGameRenderFeatures(renderer);
    const std::string skip = "blit _CameraColorTexture->_TempRT (TimeSkip)";
    auto ran = [&] {
        // Clearing first limits the answer to the frame rendered just now.
        device.ClearLog();
        renderer.Render();
        auto ops = Blits(device);
        return std::find(ops.begin(), ops.end(), skip) != ops.end();
    };
    EXPECT_FALSE(ran());
    features.timeSkip->PlayEffect(Processes, nullptr);
    // PlayEffect alone draws nothing yet; one scheduler frame is needed to switch the pass on.
    Frame(0.1f);
    EXPECT_TRUE(ran());
    // Another 2.5 s, longer than the effect's default duration.
    for (int i = 0; i < 25; ++i) Frame(0.1f);
    EXPECT_FALSE(ran());
}

} // namespace

namespace {

// Patches of cleared ground each carry their own randomised copy of a shape. The terrain
// mask asks for dynamic batching: they are one draw of vertices already in the world, moved
// again only when a patch moves.
TEST(TerrainMaskPatches, OwnCopiesAreOneDrawThatFollowsAMovedPatch) {
    SceneGuard guard;
    platform::FrameLoop::Reset();
    platform::HeadlessBackend backend;
    auto& world = platform::WorldRendering::Install(backend.renderer());
    Game::InstallGameRenderFeatures(world.renderer());
    TopCamera();  // the headless screen's shape: it sees x in [-2.8, 2.8]
    auto material = Game::MakeCleanPatchMaterial();
    std::vector<platform::MeshRenderer*> patches;
    for (int i = 0; i < 3; ++i) {
        // Centres at x = -3, 0 and 3. The outer two lie beyond the visible 2.8, but with a reach
        // of 1 they extend in to 2 and so still count as seen.
        patches.push_back(Place(platform::GroundShapes::Octagon(), material, {static_cast<float>(i) * 3.0f - 3.0f, 0, 0},
                                platform::Layers::TerrainMask));
        patches.back()->mesh();  // its own copy
    }
    auto& gpu = backend.renderer();
    // The mask draw's vertices: how many indices it draws and the largest x it reaches.
    auto mask = [&](int& indices, float& maxX) {
        int draws = 0;
        for (const auto& d : gpu.draws()) {
            if (d.programName != "Dravolt/TerrainMask") continue;
            ++draws;
            indices = d.count;
            ASSERT_NE(d.vertexArray, nullptr);
            // Reads the vertices as they were sent to the GPU. Attribute 0 is taken as the
            // position, with x as the first float of every stride.
            const auto& bytes = gpu.bufferBytes(d.vertexArray->layout().attributes[0].buffer->id());
            const int stride = d.vertexArray->layout().attributes[0].stride;
            maxX = -1e9f;
            // The 12 bytes are one three-float position; the check stops the walk before an
            // incomplete vertex at the end.
            for (size_t at = 0; at + 12 <= bytes.size(); at += static_cast<size_t>(stride)) {
                float x;
                // Copied byte by byte because the buffer gives no promise of float alignment.
                std::memcpy(&x, bytes.data() + at, sizeof(float));
                maxX = std::max(maxX, x);
            }
        }
        // The separate mesh copies still have to end up in a single draw.
        EXPECT_EQ(draws, 1);
    };
    const int octagon = static_cast<int>(platform::GroundShapes::Octagon()->triangles().size());
    int indices = 0;
    float maxX = 0;
    gpu.RenderFrame(540, 960, 160);
    mask(indices, maxX);
    EXPECT_EQ(indices, 3 * octagon);
    // The rightmost centre is 3 and the octagon reaches 1 further. Finding 4 in the buffer shows
    // that the vertices are already in world space.
    EXPECT_NEAR(maxX, 3.0f + 1.0f, 1e-4f);

    gpu.RenderFrame(540, 960, 160);
    EXPECT_EQ(gpu.lastFrame().bufferBytes, 0u);  // nothing changed, nothing sent

    // One patch moved: the vertices are sent again (the moved patch's made again), the
    // indices are kept.
    patches[2]->transform().SetLocalPosition({2.5f, 0, 0});
    gpu.RenderFrame(540, 960, 160);
    mask(indices, maxX);
    EXPECT_EQ(indices, 3 * octagon);
    EXPECT_NEAR(maxX, 2.5f + 1.0f, 1e-4f);
    // All three patches' vertices are sent, at 40 bytes each, though only one patch moved. Index
    // bytes would raise the sum, so the exact match shows that none were sent.
    EXPECT_EQ(gpu.lastFrame().bufferBytes, 3 * platform::GroundShapes::Octagon()->vertexCount() * 40u);

    patches[2]->transform().SetLocalPosition({1.5f, 0, 0.5f});
    // With one patch switched off, the draw must shrink to two octagons; the largest x now comes
    // from the patch at 1.5, reaching 2.5.
    patches[0]->gameObject().SetActive(false);
    gpu.RenderFrame(540, 960, 160);
    mask(indices, maxX);
    EXPECT_EQ(indices, 2 * octagon);
    EXPECT_NEAR(maxX, 1.5f + 1.0f, 1e-4f);
    // Undoes the process-wide installation while the backend it was built on is still alive.
    platform::WorldRendering::Uninstall();
}

} // namespace
