/*
 * Stores what UI graphics look like and tells others when that changes. Most setters save a value
 * and call Touch, which raises the version a renderer can compare with the geometry it built.
 * Awake registers a component in its RectTransform, where layout code finds it, and OnDestroy
 * takes it out again. Text also caches its glyph layout: Changed drops the cache, and layout()
 * rebuilds it on the next request.
 */
#include "Gui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "Gui/Canvas.h"

namespace platform::ui {

// --- Graphic ---------------------------------------------------------------------

void Graphic::Awake() {
    // rectTransform() dereferences this pointer unchecked, so code that needs the rectangle must
    // wait until Awake has run.
    _rect = RectTransform::Require(gameObject());
    // The first graphic on an object keeps the slot; a later one does not replace it.
    if (!_rect->_graphic) _rect->_graphic = this;
}

void Graphic::OnDestroy() {
    // Clears the slot just when it is ours, so destroying a second graphic leaves the registered
    // one in place.
    if (_rect && _rect->_graphic == this) _rect->_graphic = nullptr;
    // This frame's lists must not hand the graphic out any more (raycasts, drawing).
    for (Canvas* c : CanvasSystem::AllCanvases())
        std::erase_if(c->MutableItems(), [this](const DrawItem& i) { return i.graphic == this; });
}

void Graphic::SetColor(const glm::vec4& color) {
    // An equal colour leaves the version alone, so built geometry stays valid.
    if (color == _color) return;
    _color = color;
    Touch();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    Touch();
}

Canvas* Graphic::canvas() const {
    // Walks the parents on each call and caches nothing, so a reparented object finds its new
    // canvas at once.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* rt = RectTransform::Of(*t); rt && rt->canvas()) return rt->canvas();
    return nullptr;
}

// --- Image -------------------------------------------------------------------------

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    _sprite = std::move(sprite);
    Touch();
}

void Image::SetSpriteName(std::string name) {
    // spriteName() prefers the asset's name, so a kept asset would hide the new name.
    _sprite.reset();
    _spriteName = std::move(name);
    Touch();
}

void Image::SetType(ImageType type) {
    _type = type;
    Touch();
}

void Image::SetFillMethod(FillMethod method) {
    _fillMethod = method;
    Touch();
}

void Image::SetFillAmount(float amount) {
    // The finite test comes first because clamp would let NaN through. 1.7 becomes 1, but infinity
    // becomes 0.
    float clamped = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
    if (clamped == _fillAmount) return;
    _fillAmount = clamped;
    Touch();
}

void Image::SetFillOrigin(int origin) {
    _fillOrigin = origin;
    Touch();
}

void Image::SetFillClockwise(bool value) {
    _fillClockwise = value;
    Touch();
}

void Image::SetPreserveAspect(bool value) {
    _preserveAspect = value;
    Touch();
}

void Image::SetPixelsPerUnitMultiplier(float value) {
    // Written so that NaN fails the comparison and ends at 0.01, as zero and negative values do.
    _pixelsPerUnitMultiplier = value > 0.01f ? value : 0.01f;
    Touch();
}

// --- RawImage ------------------------------------------------------------------------

void RawImage::SetTexture(TextureHandle texture) {
    _texture = texture;
    Touch();
}

void RawImage::SetUvRect(const Rect& uv) {
    _uv = uv;
    Touch();
}

// --- Text ------------------------------------------------------------------------------

void Text::Changed(bool layoutToo) {
    // layout() compares the rectangle and style but not the text, so this flag is what makes it
    // notice new text.
    _layoutValid = false;
    Touch();
    // Groups and fitters read the preferred size of a text, so a change that can alter it must
    // request a layout pass.
    if (layoutToo) RectTransform::MarkLayoutChanged();
}

void Text::SetText(std::string_view text) {
    if (text == _text) return;
    _text.assign(text);
    Changed(true);
}

void Text::SetFontSize(float size) {
    // A bad size is ignored and the old one stays; 0 is accepted.
    if (size == _style.fontSize || !std::isfinite(size) || size < 0.0f) return;
    _style.fontSize = size;
    Changed(true);
}

void Text::SetFontStyle(FontStyles style) {
    if (style == _fontStyle) return;
    _fontStyle = style;
    Changed(true);
}

void Text::SetAlignment(TextAlignment alignment) {
    _alignment = alignment;
    Changed(false);
}

void Text::SetWordWrap(bool value) {
    _style.wordWrap = value;
    Changed(true);
}

void Text::SetRichText(bool value) {
    _style.richText = value;
    Changed(true);
}

void Text::SetOverflow(text::TextOverflow overflow) {
    _style.overflow = overflow;
    Changed(false);
}

void Text::SetLineSpacing(float value) {
    _style.lineSpacing = value;
    Changed(true);
}

void Text::SetMaxVisibleCharacters(int count) {
    if (count == _style.maxVisibleCharacters) return;
    _style.maxVisibleCharacters = count;
    Changed(false);
}

void Text::SetOutline(const glm::vec4& color, float width) {
    // Normalised before the comparison, so repeating -1 or NaN equals the stored 0 and changes
    // nothing.
    const float w = std::isfinite(width) && width > 0.0f ? width : 0.0f;
    if (color == _outlineColor && w == _outlineWidth) return;
    _outlineColor = color;
    _outlineWidth = w;
    Changed(false);
}

text::TextStyle Text::style() const {
    text::TextStyle s = _style;
    s.color = color();
    s.weight = HasStyle(_fontStyle, FontStyles::Bold) ? text::FontWeight::Bold : text::FontWeight::Regular;
    s.upperCase = HasStyle(_fontStyle, FontStyles::UpperCase);
    // The nine alignments run row by row, three to a row: BottomLeft is 6, giving column 0 and row
    // 2. Reordering the enum would break this.
    auto a = static_cast<int>(_alignment);
    s.horizontal = static_cast<text::HorizontalAlignment>(a % 3);
    s.vertical = static_cast<text::VerticalAlignment>(a / 3);
    return s;
}

const text::TextLayoutResult& Text::layout() const {
    Rect r = rectTransform().rect();
    text::TextStyle s = style();
    // SetColor does not clear _layoutValid, so a new colour can reach the layout only through the
    // style comparison. The position counts too, because the layout is built from r.min().
    if (!_layoutValid || r.width != _layoutRect.width || r.height != _layoutRect.height || r.x != _layoutRect.x ||
        r.y != _layoutRect.y || !(s == _layoutStyle)) {
        text::TextLayout::Layout(_text, s, r.min(), r.size(), _layout);
        _layoutValid = true;
        _layoutRect = r;
        _layoutStyle = s;
    }
    // The reference points at the cache, whose contents the next rebuild overwrites.
    return _layout;
}

float Text::preferredWidth() const { return GetPreferredValues(_text).x; }

// Depends on the current width, so the width must be settled before the height is asked for.
float Text::preferredHeight() const { return GetPreferredValues(_text, rectTransform().rect().width).y; }

glm::vec2 Text::GetPreferredValues(std::string_view text, float width) const {
    return text::TextLayout::PreferredSize(text, style(), width);
}

// --- UiEffect ----------------------------------------------------------------------------

void UiEffect::Awake() {
    auto* rect = RectTransform::Require(gameObject());
    if (!rect->_effect) rect->_effect = this;
}

void UiEffect::OnDestroy() {
    // Looks the rectangle up with Of, not Require, so that destruction never adds one.
    if (auto* rect = RectTransform::Of(gameObject()); rect && rect->_effect == this) rect->_effect = nullptr;
}

void UiEffect::SetEffectFactor(float value) { _factor = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

} // namespace platform::ui
