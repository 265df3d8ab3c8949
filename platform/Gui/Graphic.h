#pragma once
// Graphics: the components a canvas draws. Each needs a RectTransform (added when
// missing) and is drawn inside its rectangle.
// - Image: a sprite (by asset or by name) tinted by its colour, drawn simple,
//   nine-sliced (the sprite's borders keep their size) or filled (fill amount 0..1
//   along a fill method, e.g. progress bars).
// - RawImage: any texture, render textures included, by handle, with a UV rectangle.
// - Text: a text laid out by platform::text (rich-text tags, inline sprites), cached
//   until the text, its style or the rectangle's size changes; it may carry an outline
//   (a colour and a width in its own units) drawn around its glyphs.
// - UiEffect: the grey effect (luminance) with a strength 0..1, switched on and off.
// Maskable graphics carry a material (null: the default); the renderer draws with it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "Assets/Asset.h"
#include "Text/TextLayout.h"
#include "Gui/RectTransform.h"

namespace platform::ui {

enum class GraphicKind : std::uint8_t { Image, RawImage, Text, TextSubMesh };

class Graphic : public Component {
public:
    GraphicKind kind() const { return _kind; }
    const glm::vec4& color() const { return _color; }
    void SetColor(const glm::vec4& color);
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    // Maskable graphics take a material; null restores the default one.
    const std::shared_ptr<Material>& material() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material);
    // Graphics the text renderer makes for extra fonts (skipped by material resets).
    bool isTextSubMesh() const { return _kind == GraphicKind::TextSubMesh; }
    RectTransform& rectTransform() const { return *_rect; }
    // The nearest canvas above (or on) this object, or null.
    class Canvas* canvas() const;
    // Grows with every visual change, so a renderer can keep built geometry.
    std::uint32_t version() const { return _version; }

protected:
    explicit Graphic(GraphicKind kind) : _kind(kind) {}
    void Awake() override;
    void OnDestroy() override;
    void Touch() { ++_version; }

private:
    GraphicKind _kind;
    RectTransform* _rect = nullptr;
    glm::vec4 _color{1.0f};
    bool _raycastTarget = true;
    std::shared_ptr<Material> _material;
    std::uint32_t _version = 0;
};

enum class ImageType : std::uint8_t { Simple, Sliced, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image final : public Graphic {
public:
    Image() : Graphic(GraphicKind::Image) {}
    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // The sprite's name: the asset's, else the name set without an asset.
    const std::string& spriteName() const { return _sprite ? _sprite->name() : _spriteName; }
    void SetSpriteName(std::string name);
    ImageType type() const { return _type; }
    void SetType(ImageType type);
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    float fillAmount() const { return _fillAmount; }
    // Clamped to 0..1 (a non-finite amount counts as 0).
    void SetFillAmount(float amount);
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool value);
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value);
    float pixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float value);

private:
    std::shared_ptr<Sprite> _sprite;
    std::string _spriteName;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1.0f;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    float _pixelsPerUnitMultiplier = 1.0f;
};

// A texture as the renderer knows it (0: none). Render textures get one too.
struct TextureHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(TextureHandle, TextureHandle) = default;
};

class RawImage final : public Graphic {
public:
    RawImage() : Graphic(GraphicKind::RawImage) {}
    TextureHandle texture() const { return _texture; }
    void SetTexture(TextureHandle texture);
    const Rect& uvRect() const { return _uv; }
    void SetUvRect(const Rect& uv);

private:
    TextureHandle _texture;
    Rect _uv{0.0f, 0.0f, 1.0f, 1.0f};
};

// Font style flags of a text.
enum class FontStyles : std::uint8_t { Normal = 0, Bold = 1, UpperCase = 2 };
constexpr FontStyles operator|(FontStyles a, FontStyles b) {
    return static_cast<FontStyles>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasStyle(FontStyles set, FontStyles flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

enum class TextAlignment : std::uint8_t {
    TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight
};

class Text final : public Graphic {
public:
    Text() : Graphic(GraphicKind::Text) {}
    const std::string& text() const { return _text; }
    // Copies into the text it holds, so a pooled text keeps its capacity from show to show.
    void SetText(std::string_view text);
    float fontSize() const { return _style.fontSize; }
    void SetFontSize(float size);
    FontStyles fontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyles style);
    TextAlignment alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment);
    bool wordWrap() const { return _style.wordWrap; }
    void SetWordWrap(bool value);
    bool richText() const { return _style.richText; }
    void SetRichText(bool value);
    text::TextOverflow overflow() const { return _style.overflow; }
    void SetOverflow(text::TextOverflow overflow);
    float lineSpacing() const { return _style.lineSpacing; }
    void SetLineSpacing(float value);
    int maxVisibleCharacters() const { return _style.maxVisibleCharacters; }
    // Characters after the first `count` are not drawn; the layout does not move.
    void SetMaxVisibleCharacters(int count);
    // An edge of `width` local units around every glyph, in `color` (faded with the text);
    // a width of 0 (or less, or not finite) draws none. The layout does not move.
    const glm::vec4& outlineColor() const { return _outlineColor; }
    float outlineWidth() const { return _outlineWidth; }
    void SetOutline(const glm::vec4& color, float width);

    // The layout for the current rectangle (rebuilt when something changed).
    const text::TextLayoutResult& layout() const;
    // Visible characters of the text (sprites count as one).
    int characterCount() const { return layout().characterCount; }
    // Width unwrapped, and height wrapped at the current width.
    float preferredWidth() const;
    float preferredHeight() const;
    // The preferred size of another text in this one's style.
    glm::vec2 GetPreferredValues(std::string_view text, float width = 0.0f) const;
    // The style as the layout sees it (colour, weight and case included).
    text::TextStyle style() const;

private:
    void Changed(bool layoutToo);
    std::string _text;
    text::TextStyle _style;
    FontStyles _fontStyle = FontStyles::Normal;
    TextAlignment _alignment = TextAlignment::TopLeft;
    glm::vec4 _outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float _outlineWidth = 0.0f;
    mutable text::TextLayoutResult _layout;
    mutable bool _layoutValid = false;
    mutable Rect _layoutRect;
    mutable text::TextStyle _layoutStyle;
};

// A graphic the text renderer adds for a further font of a text; it draws nothing of
// its own here but is told apart by material resets.
class TextSubMesh final : public Graphic {
public:
    TextSubMesh() : Graphic(GraphicKind::TextSubMesh) {}
};

// The grey effect: luminance mixed in by `effectFactor` while enabled.
class UiEffect final : public Component {
public:
    float effectFactor() const { return _factor; }
    // Clamped to 0..1.
    void SetEffectFactor(float value);
    // The strength the renderer applies: 0 while disabled.
    float strength() const { return enabled() ? _factor : 0.0f; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float _factor = 1.0f;
};

} // namespace platform::ui
