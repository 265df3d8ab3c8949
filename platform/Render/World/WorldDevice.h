#pragma once
// What the world renderer asks of the GPU, after it has resolved targets and built
// the draw lists: switch the target, clear, draw a list, blit, draw one mesh. The GL
// device does it on OpenGL 3.3; the recording device keeps a log and counts draws
// (headless tests, benchmarks).
#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Render/World/DrawList.h"
#include "Render/World/Material.h"
#include "Display/RenderTexture.h"

namespace platform {

class Camera;

// The camera values of one camera's frame.
struct CameraFrame {
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    int width = 1;
    int height = 1;
};

class IWorldDevice {
public:
    virtual ~IWorldDevice() = default;
    virtual void BeginCamera(const CameraFrame& frame) = 0;
    // null: the screen.
    virtual void SetRenderTarget(RenderTexture* target) = 0;
    virtual void Clear(bool depth, bool color, const glm::vec4& rgba) = 0;
    virtual void Draw(const DrawList& list) = 0;
    // Through a full-screen triangle; a null material copies. `pass` -1: every pass.
    virtual void Blit(RenderTexture* source, RenderTexture* destination, const Material* material, int pass) = 0;
    virtual void DrawMesh(const Mesh& mesh, const glm::mat4& matrix, const Material& material, int pass) = 0;
    virtual void EndCamera() = 0;
};

// Keeps what was asked, as lines a test can read, and the draw counts.
class RecordingWorldDevice : public IWorldDevice {
public:
    struct Entry {
        std::string op;           // "target", "clear", "draw", "blit", "mesh"
        std::string target;       // target name ("screen" for null)
        std::string source;       // blit source
        std::string material;     // material name, "" for none
        int pass = -1;
        std::uint32_t instances = 0;
    };

    void BeginCamera(const CameraFrame& frame) override;
    void SetRenderTarget(RenderTexture* target) override;
    void Clear(bool depth, bool color, const glm::vec4& rgba) override;
    void Draw(const DrawList& list) override;
    void Blit(RenderTexture* source, RenderTexture* destination, const Material* material, int pass) override;
    void DrawMesh(const Mesh& mesh, const glm::mat4& matrix, const Material& material, int pass) override;
    void EndCamera() override {}

    // Log off: only the counts (benchmarks, so that steady frames do not allocate).
    void SetLogging(bool value) { _logging = value; }
    const std::vector<Entry>& entries() const { return _entries; }
    std::vector<std::string> Ops() const;  // "blit _CameraColor->_TempRT (FogOfWar)" and so on
    int drawCalls() const { return _drawCalls; }
    std::uint64_t instancesDrawn() const { return _instances; }
    int blits() const { return _blits; }
    void ResetCounts();
    void ClearLog() { _entries.clear(); }
    const CameraFrame& lastFrame() const { return _frame; }

private:
    static std::string NameOf(const RenderTexture* rt);
    bool _logging = true;
    std::vector<Entry> _entries;
    std::string _target = "screen";
    CameraFrame _frame;
    int _drawCalls = 0;
    std::uint64_t _instances = 0;
    int _blits = 0;
};

} // namespace platform
