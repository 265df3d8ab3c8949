#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "Base/Exceptions.h"
#include "Gui/Canvas.h"
#include "Gui/Graphic.h"
#include "Gui/RectTransform.h"
#include "Particles/ParticleArt.h"
#include "Render/ParticleRenderer.h"
#include "Backend/SdlBackend.h"
#include "Models/Primitives.h"
#include "Render/World/GpuWorldDevice.h"
#include "Render/World/WorldShaders.h"
#include "Scene/Camera.h"
#include "Support/OffscreenWindow.h"

namespace {

using namespace platform;

// The art direction's camera: orthographic, 50 degrees down, 45 degrees round.
Camera* MakeCamera(int width, int height, float size) {
    auto go = GameObject::Create("WorldCamera");
    go->transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(50, 45, 0))));
    go->transform().SetLocalPosition(go->transform().localRotation() * glm::vec3(0, 0, -80));
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(size);
    cam->SetPixelSize(width, height);
    return cam;
}

glm::vec3 GroundAt(const Camera& cam, float vx, float vy) {
    const Ray ray = cam.ViewportPointToRay({vx, vy, 0});
    return ray.GetPoint(-ray.origin.y / ray.direction.y);
}

// A camera destroyed while it is still the particles' world camera (a scene torn down by
// another path) leaves no dangling camera behind: the next frame draws no world particles.
TEST(ParticleDrawingTest, ADestroyedWorldCameraIsNoLongerTheParticlesCamera) {
    FrameLoop::Reset();
    HeadlessBackend backend;
    ParticleRenderer& particles = ParticleRenderer::Instance();
    particles.Attach(backend.renderer());
    Camera* cam = MakeCamera(540, 960, 10);
    particles.SetWorldCamera(cam);
    ASSERT_EQ(particles.worldCamera(), cam);
    ParticleSystem::Create("Building_Upgrade")->Simulate(0.4f);
    backend.Step(1.0 / 60);
    GameObject::Destroy(&cam->gameObject());
    backend.Step(1.0 / 60);
    EXPECT_EQ(particles.worldCamera(), nullptr);
    backend.Step(1.0 / 60);
    particles.Detach();
    FrameLoop::Reset();
}

TEST(ParticleDrawingTest, WorldAndInterfaceParticlesTakeOneDrawEachWhateverTheEffects) {
    FrameLoop::Reset();
    HeadlessBackend backend;
    auto& renderer = backend.renderer();
    ParticleRenderer& particles = ParticleRenderer::Instance();
    particles.Attach(renderer);
    Camera* cam = MakeCamera(540, 960, 10);
    particles.SetWorldCamera(cam);

    backend.Step(1.0 / 60);
    EXPECT_EQ(renderer.lastFrame().drawCalls, 0);  // nothing alive: nothing drawn

    // Eight world effects of every look (alpha, additive, meshes) and four interface ones.
    const char* world[] = {"Building_Upgrade", "Building_Boosted", "Create_Circle", "Environment_Butterflies",
                           "Environment_Dust", "Lootbox_Opened_Epic", "CleaningBox_Glow", "Unit_Vip"};
    const char* ui[] = {"UI_Collect_Soft", "UI_Collect_Resources", "UI_Lootbox_Card_Rare", "UI_TimeSkip_Particles"};
    for (const char* name : world) ParticleSystem::Create(name)->Simulate(0.4f);
    for (const char* name : ui) {
        ParticleSystem* fx = ParticleSystem::Create(name);
        fx->transform().SetLocalPosition({270, 480, 0});
        fx->Simulate(0.4f);
    }
    backend.Step(1.0 / 60);
    ASSERT_EQ(renderer.lastFrame().drawCalls, 2);
    const auto& draws = renderer.draws();
    EXPECT_EQ(draws[0].programName, "Particles");
    EXPECT_EQ(draws[0].blend, render::BlendMode::PremultipliedAlpha);
    const int worldVertices = draws[0].count, uiVertices = draws[1].count;
    EXPECT_GT(worldVertices, 0);
    EXPECT_GT(uiVertices, 0);
    EXPECT_EQ(worldVertices % 3, 0);
    // Every billboard is one quad of six vertices: the layer's count matches its live particles.
    particles.Build(ParticleLayer::Interface, {1, 0, 0, 0}, {});
    int live = 0;
    for (ParticleSystem* ps : ParticleSystem::All())
        if (ps->def().layer == ParticleLayer::Interface && ps->def().renderMode == ParticleRenderMode::Billboard) live += ps->particleCount();
    EXPECT_GT(live, 0);
    EXPECT_GE(uiVertices, 6 * live);  // the resource flight's meshes add their triangles

    // An inactive system is not drawn; without a world camera only the interface draws.
    for (ParticleSystem* ps : ParticleSystem::All())
        if (ps->def().layer == ParticleLayer::Interface) ps->gameObject().SetActive(false);
    particles.SetWorldCamera(nullptr);
    backend.Step(1.0 / 60);
    EXPECT_EQ(renderer.lastFrame().drawCalls, 0);
    particles.Detach();
    FrameLoop::Reset();
}

TEST(ParticleDrawingTest, TexturesAreDrawnFromTheirDescriptions) {
    const ParticleAtlas& atlas = ParticleArt::Atlas();
    ASSERT_EQ(atlas.width, 6 * atlas.cellSize);
    const auto at = [&](int cell, float x, float y) {
        const int px = cell * atlas.cellSize + static_cast<int>(x * static_cast<float>(atlas.cellSize));
        const int py = static_cast<int>(y * static_cast<float>(atlas.cellSize));
        const size_t i = (static_cast<size_t>(py) * static_cast<size_t>(atlas.width) + static_cast<size_t>(px)) * 4;
        return glm::ivec4(atlas.rgba[i], atlas.rgba[i + 1], atlas.rgba[i + 2], atlas.rgba[i + 3]);
    };
    // Soft dot: solid in the middle, fading out, clear in the corners.
    EXPECT_GT(at(0, 0.5f, 0.5f).a, 200);
    EXPECT_LT(at(0, 0.85f, 0.5f).a, at(0, 0.65f, 0.5f).a);
    EXPECT_EQ(at(0, 0.02f, 0.02f).a, 0);
    // Sparkle: long arms up and sideways, nothing on the diagonal far out.
    EXPECT_GT(at(1, 0.5f, 0.78f).a, 100);
    EXPECT_GT(at(1, 0.78f, 0.5f).a, 100);
    EXPECT_LT(at(1, 0.85f, 0.85f).a, 20);
    // Ring: clear centre, solid band.
    EXPECT_LT(at(2, 0.5f, 0.5f).a, 10);
    EXPECT_GT(at(2, 0.9f, 0.5f).a, 150);
    // Coin: gold face inside a darker rim.
    const glm::ivec4 face = at(3, 0.5f, 0.35f), rim = at(3, 0.93f, 0.5f);
    EXPECT_EQ(face.a, 255);
    EXPECT_NEAR(face.r, 0xF7, 4);
    EXPECT_NEAR(face.b, 0x31, 4);
    EXPECT_LT(rim.g, face.g);
    // Smoke puff and the white cell.
    EXPECT_GT(at(4, 0.55f, 0.55f).a, 150);
    EXPECT_EQ(at(5, 0.5f, 0.5f), glm::ivec4(255));
    // Bad descriptions name the place.
    EXPECT_THROW(ParticleArt::BuildAtlas(R"({"Textures": [{"Name": "Bubble", "Layers": []}]})"), FormatException);
    try {
        ParticleArt::BuildAtlas(R"({"Textures": [{"Name": "SoftDot", "Layers": [{"Shape": "Blob", "Color": "white"}]}]})");
        ADD_FAILURE();
    } catch (const FormatException& e) {
        EXPECT_EQ(std::string(e.what()), "Textures[0].Layers[0].Shape: expected Disc, Ring or Star");
    }
}

// Every effect mid-play, drawn by OpenGL offscreen: the world ones on the art direction's
// camera over the top of the picture, the interface ones in cells below. The picture is
// written to the test data folder (docs/images/effects.png is a copy that was looked at).
TEST(ParticleDrawingTest, EveryEffectMidPlayOffscreen) {
    FrameLoop::Reset();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<SdlBackend> backend;
    try {
        backend = std::make_unique<SdlBackend>(SdlBackendOptions{1080, 1440, "Effects"});
    } catch (const Exception& e) {
        SKIP_WITHOUT_OFFSCREEN_GL(e.what());
    }
    const int w = backend->DrawableWidth(), h = backend->DrawableHeight();
    auto& renderer = backend->renderer();
    // The world half on dirty ground, the interface half on the title band's blue.
    renderer.SetClearColor({0x7A / 255.0f, 0x6B / 255.0f, 0x55 / 255.0f, 1.0f});
    struct Backdrop : render::IRenderStage {
        std::shared_ptr<render::ShaderProgram> solid;
        void Render(render::RenderDevice& r, const render::FrameInfo& f) override {
            if (!solid)
                solid = r.CreateProgram("Backdrop", render::RenderDevice::FullScreenTriangleVertexSource(),
                                        "#version 330 core\nuniform vec4 u_color;\nout vec4 o_color;\nvoid main() { o_color = u_color; }\n");
            solid->Set("u_color", glm::vec4(0x2C / 255.0f, 0x45 / 255.0f, 0x7F / 255.0f, 1.0f));
            render::DrawCall call;
            call.program = solid.get();
            call.count = 3;
            call.scissorEnabled = true;
            call.scissor = {0, 0, f.width, f.height * 45 / 100};
            r.BeginPass({});
            r.Draw(call);
            r.EndPass();
        }
    } backdrop;
    renderer.AddStage(&backdrop, render::RenderOrder::World);
    ParticleRenderer& particles = ParticleRenderer::Instance();
    particles.Attach(renderer);
    Camera* cam = MakeCamera(w, h, 24);
    particles.SetWorldCamera(cam);

    const char* world[] = {"Building_Upgrade", "Building_Boosted", "Building_Boosted_Single", "Create_Circle",
                           "CleaningBox_Glow", "Environment_Butterflies", "Environment_Dust", "Lootbox_Landing_Dust",
                           "Lootbox_Opened_Rare", "Lootbox_Opened_Epic", "Lootbox_Opened_Legendary", "Lootbox_Touch_Rare",
                           "Lootbox_Touch_Epic", "Lootbox_Touch_Legendary", "Unit_Vip"};
    const char* ui[] = {"UI_Circle_Glow", "UI_Collect_Soft", "UI_Collect_Hard", "UI_Collect_ManagerUpgrade",
                        "UI_Collect_Resources", "UI_Lootbox_Card_Rare", "UI_Lootbox_Card_Epic", "UI_Lootbox_Card_Legendary",
                        "UI_Manager_LevelUp", "UI_PassiveIncome_Upgrade", "UI_Slot_Unlock", "UI_TimeSkip_Particles"};
    // Fixed seeds, so the picture is the same whatever ran before in the process.
    uint32_t seed = 1;
    const auto mid = [&seed](ParticleSystem* fx) {
        std::vector<Transform*> stack{&fx->transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            for (ParticleSystem* ps : t->gameObject().GetComponents<ParticleSystem>()) ps->SetRandomSeed(seed++ * 2654435761u);
            stack.insert(stack.end(), t->children().begin(), t->children().end());
        }
        fx->Simulate(fx->def().looping ? 1.6f : 0.3f);
    };
    for (int i = 0; i < 15; ++i) {
        ParticleSystem* fx = ParticleSystem::Create(world[i]);
        const float vx = (static_cast<float>(i % 5) + 0.5f) / 5.0f, vy = 1.0f - (static_cast<float>(i / 5) + 0.5f) * 0.18f;
        fx->transform().SetLocalPosition(GroundAt(*cam, vx, vy) + fx->def().position);
        if (std::string(world[i]) == "Environment_Dust") fx->transform().SetLocalScale(glm::vec3(0.25f));
        mid(fx);
    }
    auto canvas = GameObject::Create("Canvas");
    for (int i = 0; i < 12; ++i) {
        ParticleSystem* fx = ParticleSystem::Create(ui[i], &canvas->transform());
        const float x = (static_cast<float>(i % 4) + 0.5f) * static_cast<float>(w) / 4.0f;
        const float y = (2.5f - static_cast<float>(i / 4)) * 0.15f * static_cast<float>(h);
        fx->transform().SetLocalPosition({x, y, 0});
        fx->transform().SetLocalScale(glm::vec3(0.32f));
        mid(fx);
    }
    renderer.RenderFrame(w, h, 160.0f);
    EXPECT_EQ(renderer.lastFrame().drawCalls, 3);  // the backdrop and one draw per layer
    const CapturedFrame frame = renderer.ReadPixels();
    ASSERT_EQ(frame.Width, w);
    const auto pixel = [&](int x, int yFromTop) {
        const size_t i = (static_cast<size_t>(yFromTop) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return glm::ivec3(frame.Pixels[i], frame.Pixels[i + 1], frame.Pixels[i + 2]);
    };
    const glm::ivec3 ground(0x7A, 0x6B, 0x55), band(0x2C, 0x45, 0x7F);
    // Something is drawn in most cells, and the empty band between the halves stays bare.
    int drawnCells = 0;
    for (int cell = 0; cell < 27; ++cell) {
        const bool top = cell < 15;
        const int cx = top ? (cell % 5) * w / 5 : ((cell - 15) % 4) * w / 4;
        const int cw = top ? w / 5 : w / 4;
        const int cy = top ? ((cell / 5) * 18 * h) / 100 : h - (3 - (cell - 15) / 4) * 15 * h / 100;
        const int ch = top ? 18 * h / 100 : 15 * h / 100;
        bool any = false;
        for (int y = cy; y < cy + ch && !any; y += 3)
            for (int x = cx; x < cx + cw && !any; x += 3)
                any = glm::any(glm::greaterThan(glm::abs(pixel(x, y) - (top ? ground : band)), glm::ivec3(12)));
        drawnCells += any ? 1 : 0;
    }
    EXPECT_GE(drawnCells, 25);
    EXPECT_EQ(pixel(w / 2, 52 * h / 100), ground);
    EXPECT_EQ(pixel(w / 2, 98 * h / 100 + 10), band);
    const std::string out = std::string(DRAVOLT_TEST_DATA_DIR) + "/effects.png";
    EXPECT_TRUE(renderer.SavePng(out));
    renderer.RemoveStage(&backdrop);
    particles.Detach();
    backend.reset();
    FrameLoop::Reset();
}

// With the world feature, world particles are drawn inside the world's picture and a box
// in front of them hides them; in front of the box they show.
TEST(ParticleDrawingTest, WorldParticlesAreHiddenByWhatStandsInFrontOfThem) {
    FrameLoop::Reset();
    auto backend = ::Testing::OpenOffscreenWindow(300, 300);
    if (!backend) SKIP_WITHOUT_OFFSCREEN_GL("");
    auto& world = WorldRendering::Install(backend->renderer());
    world.renderer().AddFeature(std::make_shared<WorldParticlesFeature>());
    ParticleRenderer& particles = ParticleRenderer::Instance();
    particles.Attach(backend->renderer());
    Camera* cam = MakeCamera(300, 300, 6);
    cam->SetClipPlanes(1.0f, 300.0f);
    cam->SetBackgroundColor({0, 0, 0, 1});
    particles.SetWorldCamera(cam);
    const glm::vec3 forward = cam->transform().rotation() * glm::vec3(0, 0, 1);

    RegisterWorldShaders();
    MeshBuilder cube;
    primitives::Box(cube, glm::mat4(1.0f), {0.2f, 0.3f, 0.9f, 1.0f});
    auto box = GameObject::Create("Box");
    box->transform().SetLocalScale(glm::vec3(3));
    box->AddComponent<MeshRenderer>(cube.Build("Box"), std::make_shared<Material>("Box", Shader::Find("Dravolt/WorldLit")));
    ParticleSystem* glow = ParticleSystem::Create("CleaningBox_Glow");
    glow->SetRandomSeed(7);

    // Particles live in world space: each place simulates the glow afresh. The middle of
    // the picture (over the box) is kept to compare.
    auto middle = [&](glm::vec3 at) {
        glow->transform().SetPosition(at);
        glow->Simulate(glow->def().looping ? 1.6f : 0.3f);
        backend->RunFrame();
        const CapturedFrame f = backend->renderer().ReadPixels();
        std::vector<int> values;
        for (int y = 110; y < 190; ++y)
            for (int x = 110; x < 190; ++x)
                for (int c = 0; c < 3; ++c) values.push_back(f.Pixels[(static_cast<size_t>(y) * 300 + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)]);
        return values;
    };
    auto difference = [](const std::vector<int>& a, const std::vector<int>& b) {
        int sum = 0;
        for (size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
        return sum;
    };
    const auto boxOnly = middle({0, 0, 200});  // out of sight
    const auto behind = middle(forward * 10.0f);
    const auto front = middle(-forward * 10.0f);
    EXPECT_LT(difference(behind, boxOnly), 200) << "the box hides the glow behind it";
    EXPECT_GT(difference(front, boxOnly), 2000) << "the glow in front of the box shows";
    particles.Detach();
    particles.SetWorldCamera(nullptr);
    WorldRendering::Uninstall();
    backend.reset();
    FrameLoop::Reset();
}

} // namespace

namespace {

using namespace platform;

// Two root canvases, a card's glow on the lower one, a popup on the upper one, and one
// burst under no canvas at all.
struct CanvasOrderScene {
    explicit CanvasOrderScene(render::RenderDevice& renderer) {
        ParticleRenderer::Instance().Attach(renderer);
        const auto canvas = [](const char* name, int order) {
            auto go = GameObject::Create(name);
            go->AddComponent<ui::RectTransform>();
            go->AddComponent<ui::Canvas>()->SetSortingOrder(order);
            return go;
        };
        const auto image = [](GameObject& parent, glm::vec2 size, glm::vec4 colour) {
            auto go = GameObject::Create("Image", &parent.transform());
            auto* rect = go->AddComponent<ui::RectTransform>();
            rect->SetSizeDelta(size);
            go->AddComponent<ui::Image>()->SetColor(colour);
            return go;
        };
        cards = canvas("Cards", 0);
        popups = canvas("Popups", 1);
        image(*cards, {60, 60}, glm::vec4(0.2f, 0.8f, 0.3f, 1.0f));
        glow = ParticleSystem::Create("UI_Circle_Glow", &cards->transform());
        glow->transform().SetLocalPosition({0, 0, 0});
        glow->Simulate(1.0f);
        card = image(*popups, {40, 40}, glm::vec4(0.23f, 0.36f, 0.65f, 1.0f));
        free = ParticleSystem::Create("UI_Circle_Glow");
        free->transform().SetLocalPosition({60, 60, 0});
        free->Simulate(1.0f);
    }
    ~CanvasOrderScene() { ParticleRenderer::Instance().Detach(); }
    GameObjectPtr cards, popups, card;
    ParticleSystem* glow = nullptr;
    ParticleSystem* free = nullptr;
};

// Interface particles draw with their canvas: after its graphics, before the next canvas;
// those under no canvas over every canvas.
TEST(ParticleDrawingTest, InterfaceParticlesDrawInTheirCanvassOrder) {
    FrameLoop::Reset();
    HeadlessBackend backend;
    CanvasOrderScene scene(backend.renderer());
    backend.Step(1.0 / 60);
    std::vector<std::string> programs;
    for (const auto& draw : backend.renderer().draws()) programs.emplace_back(draw.programName);
    EXPECT_EQ(programs, (std::vector<std::string>{"Ui", "Particles", "Ui", "Particles"}));

    // The lower canvas switched off takes its glow with it; the others stay.
    scene.cards->GetComponent<ui::Canvas>()->SetEnabled(false);
    backend.Step(1.0 / 60);
    programs.clear();
    for (const auto& draw : backend.renderer().draws()) programs.emplace_back(draw.programName);
    EXPECT_EQ(programs, (std::vector<std::string>{"Ui", "Particles"}));
    ParticleRenderer::Instance().Detach();
}

// By pixels: the popup's card covers the glow of the canvas under it, which shows round it.
TEST(ParticleDrawingTest, AGlowOnALowerCanvasStaysUnderTheCardAbove) {
    FrameLoop::Reset();
    auto backend = Testing::OpenOffscreenWindow(540, 960);
    if (!backend) SKIP_WITHOUT_OFFSCREEN_GL("");
    backend->SetClearColor({0, 0, 0, 1});
    CanvasOrderScene scene(backend->renderer());
    backend->RunFrame();
    backend->RunFrame();
    const CapturedFrame frame = backend->renderer().ReadPixels();
    ASSERT_EQ(frame.Width, 540);
    // The canvases' centre (the screen's), inside the card; and beside the card in the glow.
    EXPECT_TRUE(Testing::NearColour(Testing::PixelAt(frame, {270, 480}), 0x3B5CA6, 6)) << Testing::PixelAt(frame, {270, 480})[0];
    const auto beside = Testing::PixelAt(frame, {270 + 45, 480});
    EXPECT_GT(beside[0] + beside[1] + beside[2], 60) << "the glow shows round the card";
}

} // namespace
