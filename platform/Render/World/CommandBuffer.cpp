/*
 * Appends each rendering request to a list as a plain RenderCommand and does no rendering itself.
 * Each method adds one entry, sets its kind and fills only the fields that kind uses, so the rest
 * keep their defaults. Several kinds share fields, so whatever runs the list must read them
 * according to the kind.
 */
#include "Render/World/CommandBuffer.h"

namespace platform {

void CommandBuffer::GetTemporaryRT(int nameId, const RenderTextureDescriptor& descriptor, FilterMode filter) {
    RenderCommand& c = _commands.emplace_back();
    c.kind = RenderCommand::Kind::GetTemporaryRT;
    c.nameId = nameId;
    c.descriptor = descriptor;
    c.filter = filter;
}

void CommandBuffer::ReleaseTemporaryRT(int nameId) {
    RenderCommand& c = _commands.emplace_back();
    c.kind = RenderCommand::Kind::ReleaseTemporaryRT;
    c.nameId = nameId;
}

void CommandBuffer::SetRenderTarget(const RenderTargetIdentifier& target) {
    RenderCommand& c = _commands.emplace_back();
    c.kind = RenderCommand::Kind::SetRenderTarget;
    // A target switch uses destination, as a blit's target does.
    c.destination = target;
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const glm::vec4& color) {
    RenderCommand& c = _commands.emplace_back();
    c.kind = RenderCommand::Kind::ClearRenderTarget;
    c.clearDepth = clearDepth;
    c.clearColor = clearColor;
    c.value = color;
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
                         const Material* material, int pass) {
    RenderCommand& c = _commands.emplace_back();
    c.kind = RenderCommand::Kind::Blit;
    c.source = source;
    c.destination = destination;
    // Only the pointer is recorded, so the material must stay alive until the commands have run.
    c.material = material;
    c.pass = pass;
}

void CommandBuffer::SetGlobalTexture(int nameId, const RenderTargetIdentifier& texture) {
    RenderCommand& c = _commands.emplace_back();
    c.kind = RenderCommand::Kind::SetGlobalTexture;
    c.nameId = nameId;
    // The texture to bind travels in source, as in a blit.
    c.source = texture;
}

void CommandBuffer::SetGlobalVector(int nameId, const glm::vec4& value) {
    RenderCommand& c = _commands.emplace_back();
    c.kind = RenderCommand::Kind::SetGlobalVector;
    c.nameId = nameId;
    c.value = value;
}

void CommandBuffer::SetGlobalFloat(int nameId, float value) {
    RenderCommand& c = _commands.emplace_back();
    c.kind = RenderCommand::Kind::SetGlobalFloat;
    c.nameId = nameId;
    // A float shares the vector field: 0.5 is stored as (0.5, 0, 0, 0).
    c.value = glm::vec4(value, 0, 0, 0);
}

void CommandBuffer::DrawMesh(const Mesh* mesh, const glm::mat4& matrix, const Material* material, int pass) {
    RenderCommand& c = _commands.emplace_back();
    c.kind = RenderCommand::Kind::DrawMesh;
    c.mesh = mesh;
    // The matrix is copied, while the mesh and material are held by pointer.
    c.matrix = matrix;
    c.material = material;
    c.pass = pass;
}

} // namespace platform
