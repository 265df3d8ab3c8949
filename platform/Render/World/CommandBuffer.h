#pragma once
// Recorded rendering work as plain data, run by the render context in order:
// temporary targets by name, target switches, clears, blits with a material (a
// full-screen triangle), global values and single mesh draws.
//   cmd.GetTemporaryRT(maskId, descriptor, platform::FilterMode::Bilinear);
//   cmd.SetRenderTarget(platform::RenderTargetIdentifier(maskId));
//   cmd.ClearRenderTarget(false, true, {0, 0, 0, 0});
//   context.ExecuteCommandBuffer(cmd);
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "Render/World/Material.h"
#include "Render/World/Mesh.h"
#include "Display/RenderTexture.h"

namespace platform {

// A render target: the camera's colour target, a temporary texture by name, or a
// render texture object.
struct RenderTargetIdentifier {
    enum class Type { CameraTarget, Temporary, Texture };
    Type type = Type::CameraTarget;
    int nameId = -1;
    RenderTexture* texture = nullptr;

    RenderTargetIdentifier() = default;
    explicit RenderTargetIdentifier(int temporaryNameId) : type(Type::Temporary), nameId(temporaryNameId) {}
    explicit RenderTargetIdentifier(const std::string& temporaryName)
        : RenderTargetIdentifier(Shader::PropertyToID(temporaryName)) {}
    explicit RenderTargetIdentifier(RenderTexture* rt) : type(Type::Texture), texture(rt) {}
    static RenderTargetIdentifier CameraTarget() { return {}; }
    bool operator==(const RenderTargetIdentifier&) const = default;
};

struct RenderCommand {
    enum class Kind { GetTemporaryRT, ReleaseTemporaryRT, SetRenderTarget, ClearRenderTarget, Blit, SetGlobalTexture,
                      SetGlobalVector, SetGlobalFloat, DrawMesh };
    Kind kind = Kind::Blit;
    int nameId = -1;
    RenderTextureDescriptor descriptor;
    FilterMode filter = FilterMode::Point;
    RenderTargetIdentifier source, destination;
    const Material* material = nullptr;
    int pass = -1;
    bool clearDepth = false;
    bool clearColor = false;
    glm::vec4 value{0.0f};
    const Mesh* mesh = nullptr;
    glm::mat4 matrix{1.0f};
};

class CommandBuffer {
public:
    explicit CommandBuffer(std::string name = {}) : _name(std::move(name)) {}
    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    void GetTemporaryRT(int nameId, const RenderTextureDescriptor& descriptor, FilterMode filter = FilterMode::Point);
    void ReleaseTemporaryRT(int nameId);
    void SetRenderTarget(const RenderTargetIdentifier& target);
    void ClearRenderTarget(bool clearDepth, bool clearColor, const glm::vec4& color);
    // Draws `source` into `destination` through a full-screen triangle with the
    // material's pass (-1: every pass in turn); no material copies.
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
              const Material* material = nullptr, int pass = -1);
    void SetGlobalTexture(int nameId, const RenderTargetIdentifier& texture);
    void SetGlobalVector(int nameId, const glm::vec4& value);
    void SetGlobalFloat(int nameId, float value);
    void DrawMesh(const Mesh* mesh, const glm::mat4& matrix, const Material* material, int pass = 0);

    const std::vector<RenderCommand>& commands() const { return _commands; }
    void Clear() { _commands.clear(); }

private:
    std::string _name;
    std::vector<RenderCommand> _commands;
};

} // namespace platform
