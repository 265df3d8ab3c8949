/*
 * Registers the adders that turn a component entry of a scene or template file into a live UI
 * component. An adder gets the object, the entry's settings and a place text for error messages;
 * it typically makes a reader with the keys it accepts, adds the component and sets each value or
 * its default. Controls that name parts by child path read the paths at once but look the children
 * up in a WhenChildrenBuilt callback, since the children are made later. Small helpers read the
 * members that graphics, linear layout groups and selectable controls have in common.
 */
#include "SceneComponents/UiSceneComponents.h"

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

// The names files use for ChildAlignment, shared by the linear groups and the grid so that both
// accept the same nine.
const std::map<std::string, TextAnchor> kAnchors = {
    {"UpperLeft", TextAnchor::UpperLeft},   {"UpperCenter", TextAnchor::UpperCenter}, {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft}, {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},   {"LowerCenter", TextAnchor::LowerCenter}, {"LowerRight", TextAnchor::LowerRight}};

// Shared by the horizontal and vertical groups. Apart from Padding, a member missing from the file
// is set to the default given here, whatever the component held before.
void AddLayoutGroup(HorizontalOrVerticalLayoutGroup& g, const Reader& r) {
    g.SetSpacing(r.Float("Spacing", 0.0f));
    if (r.Has("Padding")) {
        // Two numbers, each used twice: [12, 8] gives Padding{12, 12, 8, 8}. Without the key the
        // group keeps the padding it was created with.
        const glm::vec2 lr = r.Vec2("Padding", {0, 0});
        g.SetPadding(Padding{lr.x, lr.x, lr.y, lr.y});
    }
    g.SetChildAlignment(r.Enum("ChildAlignment", TextAnchor::UpperLeft, kAnchors));
    g.SetChildControlWidth(r.Bool("ControlWidth", true));
    g.SetChildControlHeight(r.Bool("ControlHeight", true));
    g.SetChildForceExpandWidth(r.Bool("ExpandWidth", true));
    g.SetChildForceExpandHeight(r.Bool("ExpandHeight", true));
}

// Has to name each key that AddLayoutGroup reads, so a new member there needs an entry here too.
// The array behind a namespace-scope initializer_list lives as long as the list itself, so handing
// it to a reader later is fine.
const std::initializer_list<const char*> kGroupKeys = {"Spacing", "Padding", "ChildAlignment", "ControlWidth",
                                                       "ControlHeight", "ExpandWidth", "ExpandHeight"};

// Without settings a graphic gets 1 in all four colour components and is a raycast target. Text
// changes the second default after calling this.
void ApplyGraphic(Graphic& g, const Reader& r) {
    g.SetColor(r.Color("Color", glm::vec4(1.0f)));
    g.SetRaycastTarget(r.Bool("RaycastTarget", true));
}

// The keys of the scroll view itself. A derived component's further keys do not belong here; its
// adder passes them as `own`.
const std::initializer_list<const char*> kScrollKeys = {"Content", "Viewport", "Horizontal", "Vertical", "MovementType",
                                                        "Elasticity", "Inertia", "DecelerationRate", "ScrollSensitivity"};

// Slider and Toggle take Interactable from here, and each must also list that key for its own
// reader.
void ReadSelectable(Selectable& control, const Reader& r) { control.SetInteractable(r.Bool("Interactable", true)); }

} // namespace

// Works in two steps: plain values are set now, content and viewport once the children are built.
// The component must already be on the object. A plain member missing from the file keeps the
// component's present value, so defaults set by a derived class stand.
void ApplyScrollRectSettings(ScrollRect& scroll, GameObject& go, const SceneComponents::Settings& settings, const std::string& place,
                             const std::vector<std::string>& own) {
    // Works on a copy without the derived component's keys, because the reader below is told only
    // of the scroll keys. With `own` = {"Rows"}, settings holding Content and Rows are read as if
    // they held Content alone. The caller's settings stay whole for its own reading.
    Settings mine = settings;
    for (const std::string& key : own) mine.erase(key);
    Reader r(mine, place, kScrollKeys);
    // Content is the one required member. Checking it here reports the error before any callback
    // is queued.
    if (!r.Has("Content")) throw FormatException(place + ".Content: expected the child path of the scrolled content");
    scroll.horizontal = r.Bool("Horizontal", scroll.horizontal);
    scroll.vertical = r.Bool("Vertical", scroll.vertical);
    scroll.movementType = r.Enum<ScrollRect::MovementType>("MovementType", scroll.movementType,
                                                           {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                                            {"Elastic", ScrollRect::MovementType::Elastic},
                                                            {"Clamped", ScrollRect::MovementType::Clamped}});
    scroll.elasticity = r.Float("Elasticity", scroll.elasticity);
    scroll.inertia = r.Bool("Inertia", scroll.inertia);
    scroll.decelerationRate = r.Float("DecelerationRate", scroll.decelerationRate);
    scroll.scrollSensitivity = r.Float("ScrollSensitivity", scroll.scrollSensitivity);
    const std::string content = r.String("Content"), viewport = r.String("Viewport");
    // The callback may run after this function has returned, so the strings are captured by copy.
    // The component and the object are captured by reference and must still exist when the
    // children are built.
    SceneComponents::WhenChildrenBuilt([&scroll, &go, content, viewport, place] {
        scroll.SetContent(RectTransform::Require(RequireChild(go, content, place, "Content").gameObject()));
        if (!viewport.empty()) scroll.SetViewport(RectTransform::Require(RequireChild(go, viewport, place, "Viewport").gameObject()));
    });
}

// Each Add ties a Type name to a lambda that captures nothing, so the adders hold no state between
// entries.
void RegisterUiSceneComponents() {
    SceneComponents::Add("RectTransform", [](GameObject& go, const Settings& s, const std::string& place) {
        Reader r(s, place, {"AnchorMin", "AnchorMax", "Pivot", "SizeDelta", "AnchoredPosition", "Stretch"});
        auto* rt = RectTransform::Require(go);
        // Stretch wins: anchors, pivot, size and position given beside it are listed keys but are
        // not applied.
        if (r.Bool("Stretch", false)) {
            rt->StretchToParent();
            return;
        }
        // All five members are written each time, so an entry holding only SizeDelta [300, 80]
        // also puts both anchors and the pivot at 0.5 and the position at zero.
        rt->SetAnchors(r.Vec2("AnchorMin", {0.5f, 0.5f}), r.Vec2("AnchorMax", {0.5f, 0.5f}));
        rt->SetPivot(r.Vec2("Pivot", {0.5f, 0.5f}));
        rt->SetSizeDelta(r.Vec2("SizeDelta", {100.0f, 100.0f}));
        rt->SetAnchoredPosition(r.Vec2("AnchoredPosition", {0.0f, 0.0f}));
    });
    SceneComponents::Add("Image", [](GameObject& go, const Settings& s, const std::string& place) {
        Reader r(s, place, {"Sprite", "Color", "RaycastTarget", "ImageType", "FillMethod", "FillAmount"});
        auto* image = go.AddComponent<Image>();
        ApplyGraphic(*image, r);
        // Without a Sprite no name is set at all, so the image keeps its initial state instead of
        // getting an empty name.
        if (r.Has("Sprite")) image->SetSpriteName(r.String("Sprite"));
        image->SetType(r.Enum<ImageType>("ImageType", ImageType::Simple,
                                         {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}}));
        // The fill members are set for each image type, so a Simple image also carries Horizontal
        // and 1 unless the file says otherwise.
        image->SetFillMethod(r.Enum<FillMethod>("FillMethod", FillMethod::Horizontal,
                                                {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                                                 {"Radial90", FillMethod::Radial90}, {"Radial180", FillMethod::Radial180},
                                                 {"Radial360", FillMethod::Radial360}}));
        image->SetFillAmount(r.Float("FillAmount", 1.0f));
    });
    SceneComponents::Add("RawImage", [](GameObject& go, const Settings& s, const std::string& place) {
        // Only the colour and the raycast flag can come from the file; there is no key for the
        // picture itself.
        Reader r(s, place, {"Color", "RaycastTarget"});
        ApplyGraphic(*go.AddComponent<RawImage>(), r);
    });
    SceneComponents::Add("Text", [](GameObject& go, const Settings& s, const std::string& place) {
        Reader r(s, place, {"Text", "FontSize", "Color", "RaycastTarget", "Bold", "UpperCase", "Alignment", "WordWrap", "RichText"});
        auto* text = go.AddComponent<Text>();
        ApplyGraphic(*text, r);
        // Must follow ApplyGraphic, whose default for this member is true. With no RaycastTarget
        // in the file, that call sets true and this one sets false; an explicit value comes out
        // the same from both.
        text->SetRaycastTarget(r.Bool("RaycastTarget", false));
        text->SetText(r.String("Text"));
        text->SetFontSize(r.Float("FontSize", 42.0f));
        // Styles combine as flags: with Bold and UpperCase both true the result is Normal | Bold |
        // UpperCase.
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
        // Read as a float and cut towards zero: 2.9 gives 2 and -1.5 gives -1.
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
        // An omitted size is stored as -1, which keeps it apart from a size the file sets to 0.
        e->SetMinWidth(r.Float("MinWidth", -1.0f));
        e->SetMinHeight(r.Float("MinHeight", -1.0f));
        e->SetPreferredWidth(r.Float("PreferredWidth", -1.0f));
        e->SetPreferredHeight(r.Float("PreferredHeight", -1.0f));
        e->SetFlexibleWidth(r.Float("FlexibleWidth", -1.0f));
        e->SetFlexibleHeight(r.Float("FlexibleHeight", -1.0f));
    });
    SceneComponents::Add("HorizontalLayoutGroup", [](GameObject& go, const Settings& s, const std::string& place) {
        // The temporary Reader lives until the whole call ends, so AddLayoutGroup may use it
        // freely but must not keep it. The two arguments can be evaluated in either order, so
        // neither may rely on the other having run.
        AddLayoutGroup(*go.AddComponent<HorizontalLayoutGroup>(), Reader(s, place, kGroupKeys));
    });
    SceneComponents::Add("VerticalLayoutGroup", [](GameObject& go, const Settings& s, const std::string& place) {
        AddLayoutGroup(*go.AddComponent<VerticalLayoutGroup>(), Reader(s, place, kGroupKeys));
    });
    SceneComponents::Add("GridLayoutGroup", [](GameObject& go, const Settings& s, const std::string& place) {
        // Has its own key list and reading code instead of AddLayoutGroup because Spacing is two
        // numbers here, one for each direction, where the linear groups take a single number.
        Reader r(s, place, {"CellSize", "Spacing", "Padding", "ChildAlignment", "ColumnCount"});
        auto* g = go.AddComponent<GridLayoutGroup>();
        g->SetCellSize(r.Vec2("CellSize", {100.0f, 100.0f}));
        g->SetSpacing(r.Vec2("Spacing", {0.0f, 0.0f}));
        // Read without a Has test, so a grid with no Padding is set to zero padding, where a
        // linear group would keep its own.
        const glm::vec2 lr = r.Vec2("Padding", {0, 0});
        g->SetPadding(Padding{lr.x, lr.x, lr.y, lr.y});
        g->SetChildAlignment(r.Enum("ChildAlignment", TextAnchor::UpperLeft, kAnchors));
        // A fixed column count, or as many columns as fit.
        if (r.Has("ColumnCount")) {
            g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
            // The count is cut to a whole number: 3.7 gives 3 columns.
            g->SetConstraintCount(static_cast<int>(r.Float("ColumnCount", 1.0f)));
        }
    });
    SceneComponents::Add("ContentSizeFitter", [](GameObject& go, const Settings& s, const std::string& place) {
        // Horizontal and Vertical are mode names here, such as "PreferredSize", not true or false
        // as in a ScrollRect.
        Reader r(s, place, {"Horizontal", "Vertical"});
        const std::map<std::string, ContentSizeFitter::FitMode> modes = {
            {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
            {"MinSize", ContentSizeFitter::FitMode::MinSize},
            {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}};
        auto* f = go.AddComponent<ContentSizeFitter>();
        f->SetHorizontalFit(r.Enum("Horizontal", ContentSizeFitter::FitMode::Unconstrained, modes));
        f->SetVerticalFit(r.Enum("Vertical", ContentSizeFitter::FitMode::Unconstrained, modes));
    });
    SceneComponents::Add("ScrollRect", [](GameObject& go, const Settings& s, const std::string& place) {
        // `own` stays empty, so the settings reach the scroll reader with nothing removed.
        ApplyScrollRectSettings(*go.AddComponent<ScrollRect>(), go, s, place);
    });
    SceneComponents::Add("Slider", [](GameObject& go, const Settings& s, const std::string& place) {
        Reader r(s, place, {"Fill", "Handle", "Direction", "MinValue", "MaxValue", "WholeNumbers", "Value", "Interactable"});
        auto* slider = go.AddComponent<Slider>();
        ReadSelectable(*slider, r);
        slider->SetDirection(r.Enum<Slider::Direction>("Direction", Slider::Direction::LeftToRight,
                                                       {{"LeftToRight", Slider::Direction::LeftToRight},
                                                        {"RightToLeft", Slider::Direction::RightToLeft},
                                                        {"BottomToTop", Slider::Direction::BottomToTop},
                                                        {"TopToBottom", Slider::Direction::TopToBottom}}));
        slider->SetMinValue(r.Float("MinValue", 0.0f));
        slider->SetMaxValue(r.Float("MaxValue", 1.0f));
        slider->SetWholeNumbers(r.Bool("WholeNumbers", false));
        // Read back after SetMinValue, so the default follows the file: MinValue 5 with no Value
        // starts the slider at 5, not 0. Moving this above the range setters would lose that.
        const float value = r.Float("Value", slider->minValue());
        const std::string fill = r.String("Fill"), handle = r.String("Handle");
        // Captures copies of the paths and the value because the settings may be gone by then; the
        // slider and its object must still exist.
        SceneComponents::WhenChildrenBuilt([slider, &go, fill, handle, value, place] {
            if (!fill.empty()) slider->SetFillRect(RectTransform::Require(RequireChild(go, fill, place, "Fill").gameObject()));
            if (!handle.empty()) slider->SetHandleRect(RectTransform::Require(RequireChild(go, handle, place, "Handle").gameObject()));
            // Set last, when range, fill and handle are in place, and without notifying, so
            // building a scene does not count as a change of value.
            slider->SetValueWithoutNotify(value);
        });
    });
    SceneComponents::Add("Toggle", [](GameObject& go, const Settings& s, const std::string& place) {
        Reader r(s, place, {"Graphic", "IsOn", "Interactable"});
        auto* toggle = go.AddComponent<Toggle>();
        ReadSelectable(*toggle, r);
        const bool on = r.Bool("IsOn", true);
        const std::string graphic = r.String("Graphic");
        SceneComponents::WhenChildrenBuilt([toggle, &go, graphic, on, place] {
            if (!graphic.empty()) {
                auto* g = RequireChild(go, graphic, place, "Graphic").gameObject().GetComponent<Graphic>();
                // A path that leads to a child without a Graphic is an error in the file, not a
                // toggle without a graphic; only leaving the member out gives that.
                if (!g) throw FormatException(place + ".Graphic: '" + graphic + "' has no graphic");
                toggle->SetGraphic(g);
            }
            // Comes after SetGraphic so the state is set with the graphic known, and outside the
            // test so a toggle without a graphic gets its state too.
            toggle->SetIsOnWithoutNotify(on);
        });
    });
    SceneComponents::Add("ToggleGroup", [](GameObject& go, const Settings& s, const std::string& place) {
        Reader r(s, place, {"AllowSwitchOff"});
        go.AddComponent<ToggleGroup>()->SetAllowSwitchOff(r.Bool("AllowSwitchOff", false));
    });
    // These three are registered by type alone, with no adder here; Button therefore does not go
    // through ReadSelectable.
    SceneComponents::Register<RectMask2D>("RectMask2D");
    SceneComponents::Register<GraphicRaycaster>("GraphicRaycaster");
    SceneComponents::Register<Button>("Button");
}

} // namespace platform::ui
