/*
 * Records device calls as text entries and counts them, without drawing anything. The counters run
 * whether or not logging is on, while entries are added only when it is. The target name
 * remembered by SetRenderTarget labels the entries that follow, and Ops turns them into readable
 * lines.
 */
#include "Render/World/WorldDevice.h"

namespace platform {

std::string RecordingWorldDevice::NameOf(const RenderTexture* rt) {
    // Null stands for the screen; an unnamed texture gets a generic label.
    if (!rt) return "screen";
    return rt->name().empty() ? "texture" : rt->name();
}

void RecordingWorldDevice::BeginCamera(const CameraFrame& frame) { _frame = frame; }

void RecordingWorldDevice::SetRenderTarget(RenderTexture* target) {
    if (!_logging) return;
    _target = NameOf(target);
    _entries.push_back({"target", _target, "", "", -1, 0});
}

void RecordingWorldDevice::Clear(bool, bool, const glm::vec4&) {
    if (_logging) _entries.push_back({"clear", _target, "", "", -1, 0});
}

void RecordingWorldDevice::Draw(const DrawList& list) {
    for (const DrawBatch& b : list.batches) {
        // Each batch is one draw call whatever its size: batches of 5 and 3 instances add 2 calls
        // and 8 instances.
        ++_drawCalls;
        _instances += b.instanceCount;
        if (_logging) _entries.push_back({"draw", _target, "", b.material ? b.material->name() : "", b.pass, b.instanceCount});
    }
}

void RecordingWorldDevice::Blit(RenderTexture* source, RenderTexture* destination, const Material* material, int pass) {
    ++_blits;
    if (!_logging) return;
    // A blit names its own two ends and leaves the remembered target alone.
    _entries.push_back({"blit", NameOf(destination), NameOf(source), material ? material->name() : "", pass, 0});
}

void RecordingWorldDevice::DrawMesh(const Mesh&, const glm::mat4&, const Material& material, int pass) {
    ++_drawCalls;
    ++_instances;
    if (_logging) _entries.push_back({"mesh", _target, "", material.name(), pass, 1});
}

std::vector<std::string> RecordingWorldDevice::Ops() const {
    std::vector<std::string> out;
    for (const Entry& e : _entries) {
        // Three draws of a material "Props" to the screen as one batch read "draw screen Props
        // x3"; a blit shows its material only if it has one.
        if (e.op == "blit")
            out.push_back("blit " + e.source + "->" + e.target + (e.material.empty() ? "" : " (" + e.material + ")"));
        else if (e.op == "draw" || e.op == "mesh")
            out.push_back(e.op + " " + e.target + " " + e.material + " x" + std::to_string(e.instances));
        else
            out.push_back(e.op + " " + e.target);
    }
    return out;
}

void RecordingWorldDevice::ResetCounts() {
    // Only the counters go back to zero; the recorded entries stay.
    _drawCalls = 0;
    _instances = 0;
    _blits = 0;
}

} // namespace platform
