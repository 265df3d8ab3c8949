#pragma once
// Shaders, materials and property blocks as the world renderer reads them.
// A Shader names a GPU program and the passes it has (by tag: "Forward" draws in the
// opaque pass, "TerrainMask" into the mask, ...). A Material is a shader plus named
// values; a MaterialPropertyBlock overrides values for one renderer without touching
// the shared material. Global values (Shader::SetGlobal...) are seen by every shader.
//   auto lit = platform::Shader::Find("Dravolt/WorldLit");
//   auto mat = std::make_shared<platform::Material>("Props", lit);
//   mat->SetColor("_Color", {1, 1, 1, 1});
//   platform::Shader::SetGlobalVector("_FowCircle", {0, 0, 25, 0});
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "Assets/Asset.h"

namespace platform {

class RenderTexture;

enum class ShaderPropertyKind { Float, Vector, Matrix, Texture };

// One named value; colours are vectors.
struct ShaderProperty {
    int id = -1;
    ShaderPropertyKind kind = ShaderPropertyKind::Float;
    glm::vec4 vector{0.0f};  // a float is in x
    glm::mat4 matrix{1.0f};
    std::shared_ptr<RenderTexture> texture;
};

// A small list of named values, searched by id (lists hold a handful).
class ShaderPropertySet {
public:
    void SetFloat(int id, float value);
    void SetVector(int id, const glm::vec4& value);
    void SetMatrix(int id, const glm::mat4& value);
    void SetTexture(int id, std::shared_ptr<RenderTexture> texture);
    const ShaderProperty* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    void Remove(int id);
    void Clear() { _values.clear(); }
    bool empty() const { return _values.empty(); }
    const std::vector<ShaderProperty>& values() const { return _values; }

private:
    ShaderProperty& Slot(int id, ShaderPropertyKind kind);
    std::vector<ShaderProperty> _values;
};

// Render queues: lower draws first.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
} // namespace RenderQueue

class Shader {
public:
    // `passes`: the pass tags this shader draws in, in order.
    Shader(std::string name, std::vector<std::string> passes, int renderQueue = RenderQueue::Geometry);

    const std::string& name() const { return _name; }
    const std::vector<std::string>& passes() const { return _passes; }
    // The index of a pass tag, or -1.
    int FindPass(const std::string& tag) const;
    int FindPass(int tagId) const;
    int renderQueue() const { return _renderQueue; }
    // Whether transparent (blended) drawing is wanted.
    bool blended() const { return _renderQueue >= RenderQueue::Transparent; }

    // Shaders the renderer knows, by name (null when unknown).
    static std::shared_ptr<Shader> Find(const std::string& name);
    static void Register(std::shared_ptr<Shader> shader);

    // Stable ids of property and pass-tag names.
    static int PropertyToID(const std::string& name);
    static const std::string& IdToName(int id);

    // Global values every shader reads.
    static void SetGlobalFloat(const std::string& name, float value) { SetGlobalFloat(PropertyToID(name), value); }
    static void SetGlobalFloat(int id, float value);
    static void SetGlobalVector(const std::string& name, const glm::vec4& value) { SetGlobalVector(PropertyToID(name), value); }
    static void SetGlobalVector(int id, const glm::vec4& value);
    static void SetGlobalColor(const std::string& name, const glm::vec4& rgba) { SetGlobalVector(name, rgba); }
    static void SetGlobalMatrix(const std::string& name, const glm::mat4& value) { SetGlobalMatrix(PropertyToID(name), value); }
    static void SetGlobalMatrix(int id, const glm::mat4& value);
    static void SetGlobalTexture(const std::string& name, std::shared_ptr<RenderTexture> texture) {
        SetGlobalTexture(PropertyToID(name), std::move(texture));
    }
    static void SetGlobalTexture(int id, std::shared_ptr<RenderTexture> texture);
    static float GetGlobalFloat(const std::string& name);
    static glm::vec4 GetGlobalVector(const std::string& name);
    static glm::mat4 GetGlobalMatrix(const std::string& name);
    static std::shared_ptr<RenderTexture> GetGlobalTexture(const std::string& name);
    static bool HasGlobal(const std::string& name);
    static const ShaderPropertySet& Globals();
    // Forgets every global value (tests; a restart keeps them, as a device would).
    static void ClearGlobals();

private:
    std::string _name;
    std::vector<std::string> _passes;
    std::vector<int> _passIds;
    int _renderQueue;
};

using ShaderPtr = std::shared_ptr<Shader>;

// A shader plus named values (an asset: materials load by name).
class Material : public Asset {
public:
    explicit Material(std::string name, ShaderPtr shader = nullptr);

    const ShaderPtr& shader() const { return _shader; }
    void SetShader(ShaderPtr shader) { _shader = std::move(shader); }
    // The shader's queue unless set here (-1 follows the shader).
    int renderQueue() const {
        if (_renderQueue >= 0) return _renderQueue;
        return _shader ? _shader->renderQueue() : RenderQueue::Geometry;
    }
    void SetRenderQueue(int queue) { _renderQueue = queue; }
    // Whether renderers sharing this material and a mesh draw as one instanced batch.
    bool enableInstancing() const { return _instancing; }
    void SetEnableInstancing(bool value) { _instancing = value; }
    int passCount() const;

    void SetFloat(const std::string& name, float value) { _values.SetFloat(Shader::PropertyToID(name), value); }
    void SetColor(const std::string& name, const glm::vec4& rgba) { SetVector(name, rgba); }
    void SetVector(const std::string& name, const glm::vec4& value) { _values.SetVector(Shader::PropertyToID(name), value); }
    void SetMatrix(const std::string& name, const glm::mat4& value) { _values.SetMatrix(Shader::PropertyToID(name), value); }
    void SetTexture(const std::string& name, std::shared_ptr<RenderTexture> texture) {
        _values.SetTexture(Shader::PropertyToID(name), std::move(texture));
    }
    float GetFloat(const std::string& name) const;
    glm::vec4 GetVector(const std::string& name) const;
    glm::vec4 GetColor(const std::string& name) const { return GetVector(name); }
    bool HasProperty(const std::string& name) const { return _values.Has(Shader::PropertyToID(name)); }
    const ShaderPropertySet& values() const { return _values; }
    ShaderPropertySet& values() { return _values; }

    std::shared_ptr<Material> Clone() const;
    // A number of its own (creation order), for sorting draws cheaply.
    std::uint32_t serial() const { return _serial; }

private:
    std::uint32_t _serial;
    ShaderPtr _shader;
    ShaderPropertySet _values;
    int _renderQueue = -1;
    bool _instancing = true;
};

using MaterialPtr = std::shared_ptr<Material>;

// Per-renderer overrides. A block holding only "_Color" keeps the renderer in its
// instanced batch (the colour goes per instance); other values give it a draw of its own.
class MaterialPropertyBlock {
public:
    void SetFloat(const std::string& name, float value) { _values.SetFloat(Shader::PropertyToID(name), value); }
    void SetColor(const std::string& name, const glm::vec4& rgba) { SetVector(name, rgba); }
    void SetVector(const std::string& name, const glm::vec4& value) { _values.SetVector(Shader::PropertyToID(name), value); }
    void SetTexture(const std::string& name, std::shared_ptr<RenderTexture> texture) {
        _values.SetTexture(Shader::PropertyToID(name), std::move(texture));
    }
    glm::vec4 GetVector(const std::string& name) const;
    bool isEmpty() const { return _values.empty(); }
    void Clear() { _values.Clear(); }
    const ShaderPropertySet& values() const { return _values; }

private:
    ShaderPropertySet _values;
};

// Ids the renderer itself uses.
namespace ShaderIds {
int Color();       // "_Color"
int MainTex();     // "_MainTex"
int Forward();     // pass tag "Forward"
} // namespace ShaderIds

} // namespace platform
