#pragma once
// Components that the world renderer draws: meshes, world sprites and world-space
// text labels. Every renderer has a material, an optional property block and a
// `isVisible` flag that culling sets each frame (true when some camera drew it).
//   auto* r = go->AddComponent<platform::MeshRenderer>(mesh, material);
//   r->mesh()->SetVertices(...);   // an own copy: the shared mesh stays as it was
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "Render/World/Material.h"
#include "Render/World/Mesh.h"
#include "Scene/GameObject.h"
#include "Text/TextLayout.h"

namespace platform {

enum class RendererKind { Mesh, Sprite, Text };

class Renderer : public Component {
public:
    ~Renderer() override;
    RendererKind kind() const { return _kind; }

    const MaterialPtr& sharedMaterial() const { return _material; }
    void SetSharedMaterial(MaterialPtr material) { _material = std::move(material); }
    // Per-renderer values; null when none. The block is copied in.
    const MaterialPropertyBlock* propertyBlock() const { return _hasBlock ? &_block : nullptr; }
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void ClearPropertyBlock();
    bool HasPropertyBlock() const { return _hasBlock; }

    // Whether a camera drew it in the last frame (set by culling).
    bool isVisible() const { return _visible; }
    void SetVisibleFlag(bool value) { _visible = value; }
    std::uint32_t renderingLayerMask() const { return _renderingLayerMask; }
    void SetRenderingLayerMask(std::uint32_t mask) { _renderingLayerMask = mask; }
    // Draw order inside a queue for blended renderers (lower first).
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // The box around what it draws, in its object's space.
    virtual Bounds localBounds() const = 0;

    // Every renderer of the scene (the order changes as renderers come and go).
    static const std::vector<Renderer*>& All();

protected:
    Renderer(RendererKind kind, MaterialPtr material) : _kind(kind), _material(std::move(material)) {}
    void Awake() override;
    void OnDestroy() override;

private:
    void Unregister();
    RendererKind _kind;
    MaterialPtr _material;
    MaterialPropertyBlock _block;
    bool _hasBlock = false;
    bool _visible = false;
    bool _registered = false;
    size_t _index = 0;
    std::uint32_t _renderingLayerMask = 1;
    int _sortingOrder = 0;
};

class MeshRenderer : public Renderer {
public:
    explicit MeshRenderer(MeshPtr mesh = nullptr, MaterialPtr material = nullptr)
        : Renderer(RendererKind::Mesh, std::move(material)), _sharedMesh(std::move(mesh)) {}

    const MeshPtr& sharedMesh() const { return _sharedMesh; }
    void SetSharedMesh(MeshPtr mesh) {
        _sharedMesh = std::move(mesh);
        _ownsCopy = false;
    }
    // The renderer's own copy of its mesh, made on first use; editing it leaves the
    // shared mesh (and every other renderer of it) untouched.
    const MeshPtr& mesh();
    Bounds localBounds() const override { return _sharedMesh ? _sharedMesh->bounds() : Bounds{}; }

private:
    MeshPtr _sharedMesh;
    bool _ownsCopy = false;
};

// The material sprites and labels draw with when they are given none
// ("Dravolt/WorldSprite": blended, depth-tested, fogged).
const MaterialPtr& DefaultBillboardMaterial();

// A sprite of the interface's atlases ("Name" or "Atlas[Name]") drawn in the world as a
// quad of `size` world units (times the object's scale), centred on its object; with
// `faceCamera` it turns to the camera every frame, else it lies in the object's x-y plane.
class SpriteRenderer : public Renderer {
public:
    explicit SpriteRenderer(std::string sprite = {}, MaterialPtr material = nullptr)
        : Renderer(RendererKind::Sprite, material ? std::move(material) : DefaultBillboardMaterial()),
          _sprite(std::move(sprite)) {}
    const std::string& sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    glm::vec4 color() const { return _color; }
    void SetColor(const glm::vec4& rgba) { _color = rgba; }
    glm::vec2 size() const { return _size; }
    void SetSize(const glm::vec2& size) { _size = size; }
    bool faceCamera() const { return _faceCamera; }
    void SetFaceCamera(bool value) { _faceCamera = value; }
    Bounds localBounds() const override;

private:
    std::string _sprite;
    glm::vec4 _color{1.0f};
    glm::vec2 _size{1.0f};
    bool _faceCamera = false;
};

// A text in the world, centred on its object, that always faces the camera; `height` is
// its line height in world units (times the object's scale). Rich-text tags work as in
// the interface (<sprite name=Icon>, <color=...>, <size=...>).
class TextLabel : public Renderer {
public:
    // The font size texts are laid out at (layout units; the height scales them).
    static constexpr float LayoutSize = 48.0f;

    explicit TextLabel(std::string text = {}, MaterialPtr material = nullptr)
        : Renderer(RendererKind::Text, material ? std::move(material) : DefaultBillboardMaterial()),
          _text(std::move(text)) {}
    const std::string& text() const { return _text; }
    void SetText(std::string text) {
        if (text == _text) return;
        _text = std::move(text);
        _laidOut = false;
    }
    text::FontWeight weight() const { return _weight; }
    void SetWeight(text::FontWeight weight) {
        _weight = weight;
        _laidOut = false;
    }
    glm::vec4 color() const { return _color; }
    void SetColor(const glm::vec4& rgba) { _color = rgba; }
    float height() const { return _height; }
    void SetHeight(float value) { _height = value; }
    Bounds localBounds() const override;
    // The text laid out at LayoutSize, centred on (0, 0); made again only after a change.
    const text::TextLayoutResult& layout() const;

private:
    std::string _text;
    glm::vec4 _color{1.0f};
    float _height = 0.5f;
    text::FontWeight _weight = text::FontWeight::Bold;
    mutable text::TextLayoutResult _layout;
    mutable bool _laidOut = false;
};

} // namespace platform
