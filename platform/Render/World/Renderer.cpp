/*
 * Keeps the list of live renderers that Renderer::All returns, and works out the bounds, own mesh
 * copies and text layout that drawing needs. A renderer joins the list in Awake and leaves it in
 * OnDestroy or its destructor, whichever runs first. Copies and layouts are made on first request
 * and kept until a setter drops them.
 */
#include "Render/World/Renderer.h"

#include <algorithm>

#include "Render/World/WorldShaders.h"

namespace platform {
namespace {

std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> all;
    return all;
}

} // namespace

Renderer::~Renderer() { Unregister(); }

void Renderer::Awake() {
    if (_registered) return;
    _index = Registry().size();
    Registry().push_back(this);
    _registered = true;
}

void Renderer::OnDestroy() { Unregister(); }

void Renderer::Unregister() {
    if (!_registered) return;
    auto& all = Registry();
    // Swap with the last so removal stays cheap with thousands of props.
    Renderer* last = all.back();
    // Each renderer's _index must match its place in the list: removing index 2 of 5 moves the one
    // at 4 into 2. When this is the last, both writes change nothing.
    all[_index] = last;
    last->_index = _index;
    all.pop_back();
    _registered = false;
}

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    _block = block;
    _hasBlock = !block.isEmpty();
}

void Renderer::ClearPropertyBlock() {
    _block.Clear();
    _hasBlock = false;
}

const MeshPtr& MeshRenderer::mesh() {
    // A null mesh is not marked as owned, and SetSharedMesh clears the mark, so a new mesh is
    // cloned again.
    if (!_ownsCopy && _sharedMesh) {
        _sharedMesh = _sharedMesh->Clone();
        _ownsCopy = true;
    }
    return _sharedMesh;
}

Bounds SpriteRenderer::localBounds() const {
    Bounds b;
    // A camera-facing quad may turn any way: a cube around it.
    float r = std::max(_size.x, _size.y) * 0.5f;
    b.extents = _faceCamera ? glm::vec3(r) : glm::vec3(_size.x * 0.5f, _size.y * 0.5f, 0.01f);
    return b;
}

const MaterialPtr& DefaultBillboardMaterial() {
    static const MaterialPtr material = [] {
        RegisterWorldShaders();
        return std::make_shared<Material>("WorldSprite", Shader::Find("Dravolt/WorldSprite"));
    }();
    return material;
}

const text::TextLayoutResult& TextLabel::layout() const {
    if (!_laidOut) {
        text::TextStyle style;
        style.weight = _weight;
        style.fontSize = LayoutSize;
        style.horizontal = text::HorizontalAlignment::Center;
        style.vertical = text::VerticalAlignment::Middle;
        style.wordWrap = false;
        text::TextLayout::Layout(_text, style, glm::vec2(0.0f), glm::vec2(0.0f), _layout);
        _laidOut = true;
    }
    return _layout;
}

Bounds TextLabel::localBounds() const {
    Bounds b;
    // An estimate that needs no layout: 10 bytes at height 0.5 give a width of 3 and extents of
    // 1.5. Tags count as bytes too.
    float r = std::max(_height * 0.6f * static_cast<float>(_text.size()), _height) * 0.5f;
    b.extents = glm::vec3(r);
    return b;
}

} // namespace platform
