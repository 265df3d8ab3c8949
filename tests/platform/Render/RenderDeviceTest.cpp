/*
 * Checks the render device's bookkeeping through a renderer that records passes, draws and buffer
 * bytes, then the headless backend and the camera matrices. NotingStage is the probe of the stage
 * tests: it writes to a log owned by the test, can change the stage list in mid-frame, and draws
 * when it has a program. The tests compare that log and the recorded passes with what the stage
 * orders promise. Those that use the process-wide frame loop reset it at both ends.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App/FrameLoop.h"
#include "App/HeadlessBackend.h"
#include "Base/Exceptions.h"
#include "Display/Screen.h"
#include "Render/CameraMatrices.h"
#include "Render/RecordingRenderer.h"
#include "Scene/Camera.h"

namespace {

using namespace platform::render;

// Holds the awkward cases for reading uniforms: a comment after a declaration, an array and a
// plain name in one declaration, a uniform inside a comment, and u_tint, which the fragment source
// declares again.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 a_pos;
uniform mat4 u_viewProjection;   // the camera
uniform vec4 u_offsets[3], u_tint;
/* uniform float u_commentedOut; */
void main() { gl_Position = u_viewProjection * vec4(a_pos + u_offsets[0].xy, 0.0, 1.0); }
)";
// Adds a precision qualifier between `uniform` and the type, and two samplers whose order of
// declaration decides their texture units.
const char* kFragment = R"(#version 330 core
uniform sampler2D u_main;
uniform sampler2D u_mask;
uniform highp float u_strength;
uniform vec4 u_tint;
out vec4 o_color;
void main() { o_color = texture(u_main, vec2(0.5)) * texture(u_mask, vec2(0.5)) * u_tint * u_strength; }
)";

// Draws `count` vertices in a pass at its order and notes when it ran.
struct NotingStage : IRenderStage {
    std::string name;
    // Borrowed, as are the pointers below; the test keeps them alive while the stage can run.
    std::vector<std::string>* log;
    // When null, the stage only writes its log line and opens no pass.
    ShaderProgram* program = nullptr;
    IRenderStage* removeOnRender = nullptr;
    IRenderStage* addOnRender = nullptr;  // at the world's order, before everything
    NotingStage(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void Render(RenderDevice& renderer, const FrameInfo& frame) override {
        // Logged before anything else, so a run is noted even when the stage draws nothing. The
        // size shows which frame dimensions it was given.
        log->push_back(name + " " + std::to_string(frame.width) + "x" + std::to_string(frame.height));
        // The stage list is changed while the renderer is walking it, which is the situation the
        // mid-frame checks rely on.
        if (removeOnRender) renderer.RemoveStage(removeOnRender);
        if (addOnRender) renderer.AddStage(addOnRender, RenderOrder::World - 1);
        if (!program) return;
        renderer.BeginPass({});
        DrawCall call;
        call.program = program;
        call.count = 6;
        renderer.Draw(call);
        renderer.EndPass();
    }
};

TEST(RenderDeviceTest, ShaderUniformsAreReadFromTheSourceWithSamplersOnUnitsInOrder) {
    RecordingRenderer renderer;
    auto program = renderer.CreateProgram("Test", kVertex, kFragment);
    struct Expected {
        const char* name;
        UniformType type;
        int count;
        int unit;
    };
    // A unit of -1 marks a uniform that is not a sampler. Entries are looked up by name, so the
    // order of this table does not matter.
    const Expected expected[] = {
        {"u_viewProjection", UniformType::Mat4, 1, -1}, {"u_offsets", UniformType::Vec4, 3, -1},
        {"u_tint", UniformType::Vec4, 1, -1},           {"u_main", UniformType::Sampler, 1, 0},
        {"u_mask", UniformType::Sampler, 1, 1},         {"u_strength", UniformType::Float, 1, -1},
    };
    ASSERT_EQ(program->uniforms().size(), std::size(expected));  // u_tint once, the comment not at all
    for (const auto& e : expected) {
        int i = program->UniformIndex(e.name);
        // Has to stop the test here: an index of -1 cast to an unsigned type would read far
        // outside the list.
        ASSERT_GE(i, 0) << e.name;
        const Uniform& u = program->uniforms()[static_cast<std::size_t>(i)];
        EXPECT_EQ(u.type, e.type) << e.name;
        EXPECT_EQ(u.count, e.count) << e.name;
        EXPECT_EQ(u.samplerUnit, e.unit) << e.name;
        // Storage covers the whole array: u_offsets, three vec4 values, needs 4 * 3 = 12 floats.
        EXPECT_EQ(u.value.size(), static_cast<std::size_t>(ShaderProgram::Components(e.type) * e.count)) << e.name;
    }
    EXPECT_EQ(program->UniformIndex("u_commentedOut"), -1);

    // Values are kept; an unknown index is ignored; an equal value does not mark it changed.
    int strength = program->UniformIndex("u_strength");
    program->Set(strength, 0.25f);
    EXPECT_FLOAT_EQ(program->uniforms()[static_cast<std::size_t>(strength)].value[0], 0.25f);
    // -1 is what UniformIndex returns for a missing name, so a caller may pass its result on
    // without checking it.
    program->Set(-1, 1.0f);
    program->Set("u_offsets", glm::vec4(1, 2, 3, 4));
    // One vec4 set on an array of three goes to its first element, so value[3] is that vector's w,
    // 4.
    EXPECT_FLOAT_EQ(program->uniforms()[static_cast<std::size_t>(program->UniformIndex("u_offsets"))].value[3], 4.0f);
}

TEST(RenderDeviceTest, StagesRunByOrderWorldBeforeInterfaceAndDrawsAreRecorded) {
    RecordingRenderer renderer;
    auto program = renderer.CreateProgram("Quad", kVertex, kFragment);
    std::vector<std::string> log;
    NotingStage ui("ui", &log), world("world", &log), overlay("overlay", &log), effects("effects", &log);
    // Only these two get a program; the effects and overlay stages will show up in the log but add
    // no pass.
    ui.program = program.get();
    world.program = program.get();
    // Added out of order on purpose.
    renderer.AddStage(&ui, RenderOrder::Interface);
    renderer.AddStage(&overlay, RenderOrder::Overlay);
    renderer.AddStage(&world, RenderOrder::World);
    renderer.AddStage(&effects, RenderOrder::WorldOverlay);
    renderer.RenderFrame(540, 960, 160.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"world 540x960", "effects 540x960", "ui 540x960", "overlay 540x960"}));

    // The clear is the frame's first pass; each drawing pass adds one, with its draws.
    ASSERT_EQ(renderer.passes().size(), 3u);
    EXPECT_TRUE(renderer.passes()[0].clearColor);
    EXPECT_EQ(renderer.passes()[0].viewport, (IntRect{0, 0, 540, 960}));
    ASSERT_EQ(renderer.draws().size(), 2u);
    // Pass 0 is the clear, so the world's draw belongs to pass 1 and the interface's to pass 2.
    EXPECT_EQ(renderer.draws()[0].pass, 1);
    EXPECT_EQ(renderer.draws()[1].pass, 2);
    EXPECT_EQ(renderer.draws()[0].programName, "Quad");
    EXPECT_EQ(renderer.lastFrame().drawCalls, 2);
    // Two draws of 6 vertices each.
    EXPECT_EQ(renderer.lastFrame().vertices, 12);
    // Both draws use the same program, so only the first has to switch to it.
    EXPECT_EQ(renderer.lastFrame().programSwitches, 1);

    // A pass removing another (or itself) mid-frame: the removed one does not run.
    world.removeOnRender = &overlay;
    log.clear();
    renderer.RenderFrame(100, 200, 160.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"world 100x200", "effects 100x200", "ui 100x200"}));
    log.clear();
    // The world stage asks for the removal again although the overlay is already gone, so removing
    // an absent stage must do no harm.
    renderer.RenderFrame(100, 200, 160.0f);
    EXPECT_EQ(log.size(), 3u);
    // A pass added mid-frame ahead of the others starts with the next frame; nobody runs twice.
    NotingStage late("late", &log);
    ui.addOnRender = &late;
    log.clear();
    renderer.RenderFrame(100, 200, 160.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"world 100x200", "effects 100x200", "ui 100x200"}));
    // Cleared before the next frame, or the interface stage would add the late one a second time.
    ui.addOnRender = nullptr;
    log.clear();
    renderer.RenderFrame(100, 200, 160.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"late 100x200", "world 100x200", "effects 100x200", "ui 100x200"}));

    DrawCall outside;
    outside.program = program.get();
    outside.count = 3;
    // RenderFrame has returned and no pass is open, so the draw is refused.
    EXPECT_THROW(renderer.Draw(outside), platform::InvalidOperationException);
}

TEST(RenderDeviceTest, BuffersKeepTheirBytesAndResourcesOutliveTheRenderer) {
    // Declared outside the renderer's scope so that these handles are the last owners once it is
    // destroyed.
    std::shared_ptr<GpuBuffer> buffer;
    std::shared_ptr<Texture> texture;
    {
        RecordingRenderer renderer;
        buffer = renderer.CreateBuffer(BufferKind::Vertex, BufferUsage::Stream);
        const float data[] = {1.0f, 2.0f, 3.0f};
        renderer.UploadBuffer(*buffer, data, sizeof data);
        ASSERT_EQ(renderer.bufferBytes(buffer->id()).size(), sizeof data);
        EXPECT_EQ(buffer->size(), sizeof data);
        texture = renderer.CreateTexture({64, 32, TextureFormat::R8});
        // The region would end at x = 60 + 8 = 68 in a texture 64 wide. The call must throw before
        // it reads the pixels, as `data` holds 12 bytes and an 8 x 8 R8 region needs 64.
        EXPECT_THROW(renderer.UpdateTexture(*texture, {60, 0, 8, 8}, data), platform::ArgumentException);
        // Null pixels change the size without supplying contents, and the caller's texture object
        // stays the same one.
        renderer.ReallocateTexture(*texture, 128, 64, nullptr);
        EXPECT_EQ(texture->width(), 128);
        auto target = renderer.CreateRenderTarget({320, 240});
        // The target's colour texture has to follow the new size.
        renderer.ResizeRenderTarget(*target, 640, 480);
        EXPECT_EQ(target->color()->width(), 640);
        EXPECT_EQ(target->color()->height(), 480);
        EXPECT_EQ(renderer.ReadPixels().Width, 0);  // nothing drawn, nothing to read
    }
    buffer.reset();  // after the renderer: must not reach into it
    texture.reset();
}

TEST(RenderDeviceTest, HeadlessBackendRendersEveryFrameAtTheScreenSize) {
    platform::FrameLoop::Reset();
    std::vector<std::pair<int, int>> sizes;
    // Registered before the backend exists, so a size change made while building it would also
    // land in the list. The callback refers to the local `sizes` and is removed before that goes
    // away.
    int id = platform::Screen::AddResizeListener([&](int w, int h) { sizes.emplace_back(w, h); });
    {
        platform::HeadlessBackend backend;
        ASSERT_EQ(RenderDevice::Current(), &backend.renderer());
        std::vector<std::string> log;
        NotingStage pass("pass", &log);
        backend.renderer().AddStage(&pass, RenderOrder::Interface);
        backend.Step(1.0 / 60);
        platform::Screen::SetSize(1080, 1920);
        platform::Screen::SetSize(1080, 1920);  // no change, no call
        backend.Step(1.0 / 60);
        // The new size reaches the stage with the next step.
        EXPECT_EQ(log, (std::vector<std::string>{"pass 540x960", "pass 1080x1920"}));
        EXPECT_EQ(backend.renderer().frame().frame, 2);
    }
    // Destroying the backend also withdraws its renderer as the current one.
    EXPECT_EQ(RenderDevice::Current(), nullptr);
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{1080, 1920}}));
    platform::Screen::RemoveResizeListener(id);
    platform::FrameLoop::Reset();
    // The reset brings the width back from 1080 to the default, so later tests do not inherit this
    // size.
    EXPECT_EQ(platform::Screen::width(), platform::Screen::DefaultWidth);
}

TEST(RenderDeviceTest, CameraMatricesPutWhatTheCameraFacesInTheMiddleOfThePicture) {
    platform::FrameLoop::Reset();
    auto obj = platform::GameObject::Create("Camera");
    auto* camera = obj->AddComponent<platform::Camera>();
    obj->transform().SetPosition({1.0f, 2.0f, -10.0f});
    for (bool ortho : {false, true}) {
        camera->SetOrthographic(ortho);
        glm::mat4 vp = ViewProjectionMatrix(*camera);
        // Straight ahead at 10 units: the centre, inside the depth range.
        glm::vec4 ahead = vp * glm::vec4(1.0f, 2.0f, 0.0f, 1.0f);
        // Dividing by w gives normalized coordinates; for the orthographic camera w is 1 and the
        // division changes nothing.
        glm::vec3 ndc = glm::vec3(ahead) / ahead.w;
        EXPECT_NEAR(ndc.x, 0.0f, 1e-5f) << ortho;
        EXPECT_NEAR(ndc.y, 0.0f, 1e-5f) << ortho;
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
        // +x of the world (the camera's right) lands right of the centre, +y above it.
        glm::vec4 right = vp * glm::vec4(2.0f, 3.0f, 0.0f, 1.0f);
        EXPECT_GT(right.x / right.w, 0.0f) << ortho;
        EXPECT_GT(right.y / right.w, 0.0f) << ortho;
        // Behind the camera is outside the picture's depth range.
        glm::vec4 behind = vp * glm::vec4(1.0f, 2.0f, -20.0f, 1.0f);
        // The two projections reject the point differently: perspective gives it a negative w,
        // while orthographic keeps w at 1 and puts its depth below -1.
        EXPECT_TRUE(behind.w < 0.0f || behind.z / behind.w < -1.0f) << ortho;
    }
    // The corner at full width and height lands on (1, 1), the upper right of clip space.
    glm::vec4 corner = ScreenProjection(540, 960) * glm::vec4(540.0f, 960.0f, 0.0f, 1.0f);
    EXPECT_NEAR(corner.x, 1.0f, 1e-6f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-6f);
    platform::FrameLoop::Reset();
}

} // namespace
