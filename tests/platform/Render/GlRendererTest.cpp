/*
 * Draws through the OpenGL renderer of an offscreen SDL backend and checks the pixels it reads
 * back. The fixture builds a new backend for each test between two resets of the frame loop, and
 * skips the test when the backend cannot be made. The drawing test creates its programs, texture
 * and buffers once, then walks a table of cases. Each case is drawn by a temporary stage during
 * one backend frame into a 64 x 64 target, and one pixel per quadrant is compared with the
 * expected colour.
 */
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "App/FrameLoop.h"
#include "Base/Exceptions.h"
#include "Display/Screen.h"
#include "Render/GlRenderer.h"
#include "Render/SdlBackend.h"

namespace {

using namespace platform::render;

// Takes no input from the vertex stage, so it links with the full-screen triangle and with the
// instanced quads alike.
const char* kSolid = R"(#version 330 core
uniform vec4 u_color;
out vec4 o_color;
void main() { o_color = u_color; }
)";
// Needs a vertex shader that writes v_uv; here that is the renderer's own full-screen triangle
// source.
const char* kTextured = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_main;
out vec4 o_color;
void main() { o_color = texture(u_main, v_uv); }
)";
// A quad per instance, moved by a per-instance offset.
const char* kInstancedVertex = R"(#version 330 core
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_offset;
void main() { gl_Position = vec4(a_pos + a_offset, 0.0, 1.0); }
)";

class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::Reset();
        // Must be set before the backend is built, since SDL picks its video driver when video
        // starts. The final 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            backend = std::make_unique<platform::SdlBackend>();
        } catch (const platform::Exception& e) {
            // Skipping in SetUp keeps the test body from running, so no test sees the null
            // renderer. TearDown still runs, with an empty backend.
            GTEST_SKIP() << "no offscreen OpenGL here: " << e.what();
        }
        renderer = &backend->renderer();
    }
    void TearDown() override {
        backend.reset();
        platform::FrameLoop::Reset();
    }
    // Expects tightly packed rows of four bytes per pixel, top row first. In a 64-wide frame, (16,
    // 48) starts at byte (48 * 64 + 16) * 4 = 12352. Nothing checks the range, so callers must
    // stay inside the frame.
    static std::array<int, 4> At(const platform::CapturedFrame& f, int x, int yFromTop) {
        const std::uint8_t* p = f.Pixels.data() + (static_cast<std::size_t>(yFromTop) * static_cast<std::size_t>(f.Width) +
                                                   static_cast<std::size_t>(x)) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    std::unique_ptr<platform::SdlBackend> backend;
    // Borrowed from the backend, and valid only while that lives.
    RenderDevice* renderer = nullptr;
};

TEST_F(GlRendererTest, IsCurrentAndReportsTheScreen) {
    EXPECT_EQ(RenderDevice::Current(), renderer);
    EXPECT_TRUE(renderer->drawsPixels());
    EXPECT_EQ(platform::Screen::width(), backend->DrawableWidth());
    EXPECT_EQ(platform::Screen::height(), backend->DrawableHeight());
    EXPECT_GT(platform::Screen::dpi(), 0.0f);
}

TEST_F(GlRendererTest, ShaderErrorsCarryTheCompilersReason) {
    try {
        // The vertex source is the renderer's own, so the undeclared name in the fragment source
        // is what has to fail.
        renderer->CreateProgram("Broken", RenderDevice::FullScreenTriangleVertexSource(), "#version 330 core\nvoid main() { nope; }\n");
        FAIL() << "a broken shader was accepted";
    } catch (const platform::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("Shader 'Broken' (fragment) does not compile"), std::string::npos) << e.what();
    }
}

TEST_F(GlRendererTest, RenderTargetsTexturesScissorAndInstancesDrawWhereTheySay) {
    auto target = renderer->CreateRenderTarget({64, 64});
    auto solid = renderer->CreateProgram("Solid", RenderDevice::FullScreenTriangleVertexSource(), kSolid);
    auto textured = renderer->CreateProgram("Textured", RenderDevice::FullScreenTriangleVertexSource(), kTextured);
    auto instanced = renderer->CreateProgram("Instanced", kInstancedVertex, kSolid);

    // A 2 x 2 texture, rows bottom up: red green / blue white.
    const std::uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // Nearest filtering gives each quadrant of the target one unblended texel, which lets the
    // colours be compared exactly.
    TextureDesc desc{2, 2, TextureFormat::RGBA8, TextureFilter::Nearest};
    auto texture = renderer->CreateTexture(desc, texels);

    // Unit quads (a quarter of the target), one per offset: bottom left and top right.
    const float quad[] = {-1, -1, 0, -1, 0, 0, -1, 0};
    const std::uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    // The quad spans -1 to 0 on both axes. Offset (0, 0) leaves it at the bottom left, and (1, 1)
    // moves it to 0 to 1, the top right.
    const float offsets[] = {0, 0, 1, 1};
    auto vb = renderer->CreateBuffer(BufferKind::Vertex, BufferUsage::Static);
    auto ib = renderer->CreateBuffer(BufferKind::Index, BufferUsage::Static);
    auto instances = renderer->CreateBuffer(BufferKind::Vertex, BufferUsage::Dynamic);
    renderer->UploadBuffer(*vb, quad, sizeof quad);
    renderer->UploadBuffer(*ib, indices, sizeof indices);
    renderer->UploadBuffer(*instances, offsets, sizeof offsets);
    VertexLayout layout;
    // Both attributes are two floats, 8 bytes apart. The number before the buffer is 0 to advance
    // per vertex and 1 to advance per instance; read per vertex, the two offsets would not cover
    // the four corners.
    layout.attributes.push_back({0, 2, AttributeType::Float, false, 8, 0, 0, vb});
    layout.attributes.push_back({1, 2, AttributeType::Float, false, 8, 0, 1, instances});
    layout.indices = ib;
    auto vertices = renderer->CreateVertexArray(layout);

    struct Case {
        const char* what;
        std::function<void()> draw;
        std::array<std::array<int, 4>, 4> quadrants;  // top left, top right, bottom left, bottom right
    };
    const std::array<int, 4> black{0, 0, 0, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
        white{255, 255, 255, 255}, yellow{255, 255, 0, 255};
    // Uniform values belong to a program, so the two programs need the colour set separately
    // although they share a fragment source.
    solid->Set("u_color", glm::vec4(1, 1, 0, 1));
    instanced->Set("u_color", glm::vec4(1, 1, 0, 1));
    const Case cases[] = {
        {"full-screen triangle", [&] { renderer->DrawFullScreenTriangle(*solid); }, {yellow, yellow, yellow, yellow}},
        {"texture, rows bottom up", [&] { renderer->DrawFullScreenTriangle(*textured, texture.get()); }, {blue, white, red, green}},
        {"scissor on the left half",
         [&] {
             DrawCall call;
             call.program = solid.get();
             call.count = 3;
             call.scissorEnabled = true;
             // Covers x from 0 to 32 over the full height: the samples at x = 16 are drawn, those
             // at x = 48 keep the black of the clear.
             call.scissor = {0, 0, 32, 64};
             renderer->Draw(call);  // no vertex array: the renderer's empty one
         },
         {yellow, black, yellow, black}},
        {"two instances",
         [&] {
             DrawCall call;
             call.program = instanced.get();
             call.vertices = vertices.get();
             call.count = 6;
             call.indexed = true;
             call.instances = 2;
             renderer->Draw(call);
         },
         {black, yellow, yellow, black}},
    };
    for (const auto& c : cases) {
        // Holds borrowed pointers and lives for one turn of the loop, so it has to be removed from
        // the renderer before the turn ends.
        struct OneStage : IRenderStage {
            const RenderTarget* target;
            const std::function<void()>* draw;
            void Render(RenderDevice& r, const FrameInfo&) override {
                PassDesc pass;
                pass.target = target;
                // Without the clear, the colours of the case before would show through wherever
                // this one draws nothing.
                pass.clearColor = true;
                r.BeginPass(pass);
                (*draw)();
                r.EndPass();
            }
        } pass;
        pass.target = target.get();
        pass.draw = &c.draw;
        renderer->AddStage(&pass, RenderOrder::World);
        backend->RunFrame();
        renderer->RemoveStage(&pass);
        platform::CapturedFrame frame = renderer->ReadPixels(target.get());
        ASSERT_EQ(frame.Width, 64);
        // The samples at 16 and 48 lie in the middle of each quadrant, well away from the edges at
        // 32.
        EXPECT_EQ(At(frame, 16, 16), c.quadrants[0]) << c.what;
        EXPECT_EQ(At(frame, 48, 16), c.quadrants[1]) << c.what;
        EXPECT_EQ(At(frame, 16, 48), c.quadrants[2]) << c.what;
        EXPECT_EQ(At(frame, 48, 48), c.quadrants[3]) << c.what;
        EXPECT_EQ(renderer->lastFrame().drawCalls, 1) << c.what;
    }
}

} // namespace
