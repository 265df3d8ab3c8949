/*
 * Turns settings from scene data into live UI components. Registration hands SceneComponents one
 * callback per type name; a callback wraps the settings in a Reader, obtains its component on the
 * GameObject and pushes the values through setters. The literals beside the keys are the
 * fallbacks, so they define what a sparse scene entry produces. Each callback also gives the
 * Reader a list of the keys it reads, and the two must be kept in step when a setting is added.
 */
#include "Gui/UiSceneComponents.h"

#include <initializer_list>
#include <map>

#include "Base/Exceptions.h"
#include "Scene/SceneFile.h"
#include "Gui/Canvas.h"
#include "Gui/Controls.h"
#include "Gui/EventSystem.h"
#include "Gui/Graphic.h"
#include "Gui/Layout.h"
#include "Gui/SceneSettingsReader.h"

namespace platform::ui {
namespace {

using Settings = SceneComponents::Settings;

using Reader = SceneSettingsReader;

// Used for ChildAlignment in both layout groups. Text alignment needs its own table because it is
// a different enum with different names, such as Top where this one has UpperCenter.
const std::map<std::string, TextAnchor> kAnchors = {
    {"UpperLeft", TextAnchor::UpperLeft},   {"UpperCenter", TextAnchor::UpperCenter}, {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft}, {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},   {"LowerCenter", TextAnchor::LowerCenter}, {"LowerRight", TextAnchor::LowerRight}};

// Takes the common base class so that the horizontal and vertical groups read identical settings.
// A key added here belongs in kGroupKeys too.
void AddLayoutGroup(HorizontalOrVerticalLayoutGroup& g, const Reader& r) {
    g.SetSpacing(r.Float("Spacing", 0.0f));
    // The two numbers are horizontal then vertical: [10, 4] becomes Padding{10, 10, 4, 4}. Without
    // the key SetPadding is not called and the group keeps the padding it was constructed with.
    if (r.Has("Padding")) {
        const glm::vec2 lr = r.Vec2("Padding", {0, 0});
        g.SetPadding(Padding{lr.x, lr.x, lr.y, lr.y});
    }
    g.SetChildAlignment(r.Enum("ChildAlignment", TextAnchor::UpperLeft, kAnchors));
    // These four switches default to on, so a scene entry has to write false to turn one off.
    g.SetChildControlWidth(r.Bool("ControlWidth", true));
    g.SetChildControlHeight(r.Bool("ControlHeight", true));
    g.SetChildForceExpandWidth(r.Bool("ExpandWidth", true));
    g.SetChildForceExpandHeight(r.Bool("ExpandHeight", true));
}

// At namespace scope the list's backing array lives as long as the program, so the callbacks can
// still pass it long after registration has returned.
const std::initializer_list<const char*> kGroupKeys = {"Spacing", "Padding", "ChildAlignment", "ControlWidth",
                                                       "ControlHeight", "ExpandWidth", "ExpandHeight"};

// Settings common to Image, RawImage and Text. Call it before any setter that should override one
// of its defaults, as Text does.
void ApplyGraphic(Graphic& g, const Reader& r) {
    g.SetColor(r.Color("Color", glm::vec4(1.0f)));
    g.SetRaycastTarget(r.Bool("RaycastTarget", true));
}

} // namespace

// Nothing registers itself during static initialisation: the names become known only when this
// runs, so call it before loading a scene that uses them.
void RegisterUiSceneComponents() {
    SceneComponents::Add("RectTransform", [](GameObject& go, const Settings& s, const std::string& place) {
        Reader r(s, place, {"AnchorMin", "AnchorMax", "Pivot", "SizeDelta", "AnchoredPosition", "Stretch"});
        auto* rt = RectTransform::Require(go);
        // Stretch wins over the other settings: the callback returns here, so an AnchorMin or
        // SizeDelta written beside it is not read.
        if (r.Bool("Stretch", false)) {
            rt->StretchToParent();
            return;
        }
        // With no settings, both anchors and the pivot are 0.5, 0.5, the size delta is 100 by 100
        // and the offset is zero.
        rt->SetAnchors(r.Vec2("AnchorMin", {0.5f, 0.5f}), r.Vec2("AnchorMax", {0.5f, 0.5f}));
        rt->SetPivot(r.Vec2("Pivot", {0.5f, 0.5f}));
        rt->SetSizeDelta(r.Vec2("SizeDelta", {100.0f, 100.0f}));
        rt->SetAnchoredPosition(r.Vec2("AnchoredPosition", {0.0f, 0.0f}));
    });
    SceneComponents::Add("Image", [](GameObject& go, const Settings& s, const std::string& place) {
        Reader r(s, place, {"Sprite", "Color", "RaycastTarget", "ImageType", "FillMethod", "FillAmount"});
        auto* image = go.AddComponent<Image>();
        ApplyGraphic(*image, r);
        // Without a Sprite key the setter is skipped, so the image keeps its constructed state
        // instead of being given a name.
        if (r.Has("Sprite")) image->SetSpriteName(r.String("Sprite"));
        image->SetType(r.Enum<ImageType>("ImageType", ImageType::Simple,
                                         {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}}));
        // Fill settings are applied whatever ImageType says, so a Simple image also carries
        // Horizontal and 1.0.
        image->SetFillMethod(r.Enum<FillMethod>("FillMethod", FillMethod::Horizontal,
                                                {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                                                 {"Radial90", FillMethod::Radial90}, {"Radial180", FillMethod::Radial180},
                                                 {"Radial360", FillMethod::Radial360}}));
        image->SetFillAmount(r.Float("FillAmount", 1.0f));
    });
    SceneComponents::Add("RawImage", [](GameObject& go, const Settings& s, const std::string& place) {
        Reader r(s, place, {"Color", "RaycastTarget"});
        ApplyGraphic(*go.AddComponent<RawImage>(), r);
    });
    SceneComponents::Add("Text", [](GameObject& go, const Settings& s, const std::string& place) {
        Reader r(s, place, {"Text", "FontSize", "Color", "RaycastTarget", "Bold", "UpperCase", "Alignment", "WordWrap", "RichText"});
        auto* text = go.AddComponent<Text>();
        ApplyGraphic(*text, r);
        // Has to follow ApplyGraphic, which has just applied a default of true. Text defaults to
        // false instead, so a label does not become a raycast target unless the scene asks for it;
        // an explicit RaycastTarget gives the same value in both calls.
        text->SetRaycastTarget(r.Bool("RaycastTarget", false));
        text->SetText(r.String("Text"));
        text->SetFontSize(r.Float("FontSize", 42.0f));
        // Styles are flags joined with |, so Bold and UpperCase can both be on; with neither the
        // style stays Normal.
        FontStyles style = FontStyles::Normal;
        if (r.Bool("Bold", false)) style = style | FontStyles::Bold;
        if (r.Bool("UpperCase", false)) style = style | FontStyles::UpperCase;
        text->SetFontStyle(style);
        text->SetAlignment(r.Enum<TextAlignment>(
            "Alignment", TextAlignment::Center,
            {{"TopLeft", TextAlignment::TopLeft}, {"Top", TextAlignment::Top}, {"TopRight", TextAlignment::TopRight},
             {"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right},
             {"BottomLeft", TextAlignment::BottomLeft}, {"Bottom", TextAlignment::Bottom}, {"BottomRight", TextAlignment::BottomRight}}));
        text->SetWordWrap(r.Bool("WordWrap", true));
        text->SetRichText(r.Bool("RichText", true));
    });
    SceneComponents::Add("Canvas", [](GameObject& go, const Settings& s, const std::string& place) {
        Reader r(s, place, {"OverrideSorting", "SortingOrder"});
        auto* canvas = go.AddComponent<Canvas>();
        canvas->SetOverrideSorting(r.Bool("OverrideSorting", false));
        // Read as a float, then truncated toward zero: 2.9 gives 2 and -1.5 gives -1.
        canvas->SetSortingOrder(static_cast<int>(r.Float("SortingOrder", 0.0f)));
    });
    SceneComponents::Add("CanvasGroup", [](GameObject& go, const Settings& s, const std::string& place) {
        Reader r(s, place, {"Alpha", "Interactable", "BlocksRaycasts"});
        auto* group = go.AddComponent<CanvasGroup>();
        group->SetAlpha(r.Float("Alpha", 1.0f));
        group->SetInteractable(r.Bool("Interactable", true));
        group->SetBlocksRaycasts(r.Bool("BlocksRaycasts", true));
    });
    SceneComponents::Add("UiEffect", [](GameObject& go, const Settings& s, const std::string& place) {
        Reader r(s, place, {"EffectFactor"});
        go.AddComponent<UiEffect>()->SetEffectFactor(r.Float("EffectFactor", 1.0f));
    });
    SceneComponents::Add("LayoutElement", [](GameObject& go, const Settings& s, const std::string& place) {
        Reader r(s, place, {"IgnoreLayout", "MinWidth", "MinHeight", "PreferredWidth", "PreferredHeight", "FlexibleWidth", "FlexibleHeight"});
        auto* e = go.AddComponent<LayoutElement>();
        e->SetIgnoreLayout(r.Bool("IgnoreLayout", false));
        // The sizes fall back to -1, which no real length can be, so an omitted size stays
        // distinct from a written 0.
        e->SetMinWidth(r.Float("MinWidth", -1.0f));
        e->SetMinHeight(r.Float("MinHeight", -1.0f));
        e->SetPreferredWidth(r.Float("PreferredWidth", -1.0f));
        e->SetPreferredHeight(r.Float("PreferredHeight", -1.0f));
        e->SetFlexibleWidth(r.Float("FlexibleWidth", -1.0f));
        e->SetFlexibleHeight(r.Float("FlexibleHeight", -1.0f));
    });
    SceneComponents::Add("HorizontalLayoutGroup", [](GameObject& go, const Settings& s, const std::string& place) {
        // The Reader is a temporary that lives until AddLayoutGroup returns, which is long enough
        // because that function keeps no reference to it.
        AddLayoutGroup(*go.AddComponent<HorizontalLayoutGroup>(), Reader(s, place, kGroupKeys));
    });
    SceneComponents::Add("VerticalLayoutGroup", [](GameObject& go, const Settings& s, const std::string& place) {
        AddLayoutGroup(*go.AddComponent<VerticalLayoutGroup>(), Reader(s, place, kGroupKeys));
    });
    SceneComponents::Add("ContentSizeFitter", [](GameObject& go, const Settings& s, const std::string& place) {
        Reader r(s, place, {"Horizontal", "Vertical"});
        // One table serves both axes, which are read independently: giving only Vertical as
        // PreferredSize leaves Horizontal Unconstrained.
        const std::map<std::string, ContentSizeFitter::FitMode> modes = {
            {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
            {"MinSize", ContentSizeFitter::FitMode::MinSize},
            {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}};
        auto* f = go.AddComponent<ContentSizeFitter>();
        f->SetHorizontalFit(r.Enum("Horizontal", ContentSizeFitter::FitMode::Unconstrained, modes));
        f->SetVerticalFit(r.Enum("Vertical", ContentSizeFitter::FitMode::Unconstrained, modes));
    });
    // These three take no settings from this function, so they are registered by type and name
    // alone, without a callback.
    SceneComponents::Register<RectMask2D>("RectMask2D");
    SceneComponents::Register<GraphicRaycaster>("GraphicRaycaster");
    SceneComponents::Register<Button>("Button");
}

} // namespace platform::ui
