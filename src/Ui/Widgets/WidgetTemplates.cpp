/*
 * Fills the scene component registry with the common widgets and their helper components, keyed by
 * the names under which templates ask for them. Components that take no settings here go in
 * through Register; the others go in through Add with a function that attaches the component to
 * the object and then copies settings into its fields. Those functions read through a
 * SceneSettingsReader built with the component's list of keys, so a new setting has to be added
 * both to that list and to a read. The place string travels along to say where in the template the
 * settings stand.
 */
#include "Ui/Widgets/WidgetTemplates.h"

#include "Scene/SceneFile.h"
#include "Gui/SceneSettingsReader.h"
#include "SceneComponents/UiSceneComponents.h"
#include "Ui/Components/UiComponents.h"
#include "Ui/Components/UiParticleEffect.h"
#include "Ui/Tools/TabsWithScrollController.h"
#include "Ui/Widgets/CommonWidgets.h"
#include "Ui/Widgets/WidgetAdsButtonsView.h"
#include "Ui/Widgets/WidgetOfferButton.h"
#include "Ui/Widgets/WidgetUpgradeButton.h"

namespace Ui {

using platform::SceneComponents;
using platform::ui::SceneSettingsReader;

// The order of the calls carries no data from one entry to the next; the one thing shared is the
// progress bar function, used by two entries. A name changed here must also change in the
// templates that use it.
void RegisterCommonWidgetComponents() {
    SceneComponents::Register<WidgetUpgradeButton>("WidgetUpgradeButton");
    SceneComponents::Register<WidgetAdsButtonsView>("WidgetAdsButtonsView");
    SceneComponents::Register<WidgetOfferButton>("WidgetOfferButton");
    SceneComponents::Register<WidgetGroupHeader>("WidgetGroupHeader");
    SceneComponents::Register<WidgetEmpty>("WidgetEmpty");
    SceneComponents::Register<WidgetCurrency>("WidgetCurrency");
    // The component is added before the settings are read because the fallbacks come from it: each
    // number and colour passes the field's current value as its default. A template that leaves
    // out ActiveAnimDuration therefore keeps the duration the class itself starts with.
    SceneComponents::Add("WidgetTabButton", [](platform::GameObject& go, const SceneComponents::Settings& s, const std::string& place) {
        SceneSettingsReader r(s, place,
                              {"LocalizationKey", "AnimationType", "ActiveAnimDuration", "InactiveAnimDuration", "ActiveElementsScale",
                               "ActiveLabelColor", "InactiveLabelColor", "ActiveBgrColor", "InactiveBgrColor"});
        auto* w = go.AddComponent<WidgetTabButton>();
        w->_localizationKey = r.String("LocalizationKey");
        // The enum is matched by name against the two pairs given here, with ColorChange as the
        // fallback. A new animation type cannot be chosen from a template until its name is added
        // to this table.
        w->_animationType = r.Enum<WidgetTabButtonAnimationType>("AnimationType", WidgetTabButtonAnimationType::ColorChange,
                                                                 {{"ColorChange", WidgetTabButtonAnimationType::ColorChange},
                                                                  {"SpriteChange", WidgetTabButtonAnimationType::SpriteChange}});
        w->_activeAnimDuration = r.Float("ActiveAnimDuration", w->_activeAnimDuration);
        w->_inactiveAnimDuration = r.Float("InactiveAnimDuration", w->_inactiveAnimDuration);
        w->_activeElementsScale = r.Float("ActiveElementsScale", w->_activeElementsScale);
        w->_activeLabelColor = r.Color("ActiveLabelColor", w->_activeLabelColor);
        w->_inactiveLabelColor = r.Color("InactiveLabelColor", w->_inactiveLabelColor);
        w->_activeBgrColor = r.Color("ActiveBgrColor", w->_activeBgrColor);
        w->_inactiveBgrColor = r.Color("InactiveBgrColor", w->_inactiveBgrColor);
    });
    SceneComponents::Add("WidgetWarning", [](platform::GameObject& go, const SceneComponents::Settings& s, const std::string& place) {
        SceneSettingsReader r(s, place, {"IdleTime", "FadeOutTime", "FadeOutYOffset"});
        auto* w = go.AddComponent<WidgetWarning>();
        w->_idleTime = r.Float("IdleTime", w->_idleTime);
        w->_fadeOutTime = r.Float("FadeOutTime", w->_fadeOutTime);
        w->_fadeOutYOffset = r.Float("FadeOutYOffset", w->_fadeOutYOffset);
    });
    // Shared by both progress bar entries. It takes the base WidgetProgressBar pointer, so the
    // sliced variant can be passed to it as well, and the three colours keep one set of keys and
    // defaults.
    const auto progressBar = [](WidgetProgressBar* w, const SceneComponents::Settings& s, const std::string& place) {
        SceneSettingsReader r(s, place, {"ColorBackground", "ColorNormal", "ColorFull"});
        w->_colorBackground = r.Color("ColorBackground", w->_colorBackground);
        w->_colorNormal = r.Color("ColorNormal", w->_colorNormal);
        w->_colorFull = r.Color("ColorFull", w->_colorFull);
    };
    // The shared function is captured by value, because the registered one can be called after
    // this function has returned and its local is gone.
    SceneComponents::Add("WidgetProgressBar", [progressBar](platform::GameObject& go, const SceneComponents::Settings& s, const std::string& place) {
        progressBar(go.AddComponent<WidgetProgressBar>(), s, place);
    });
    // Attaches the sliced class but fills only the colours it inherits from WidgetProgressBar.
    SceneComponents::Add("WidgetProgressBarSlicedImage",
                         [progressBar](platform::GameObject& go, const SceneComponents::Settings& s, const std::string& place) {
                             progressBar(go.AddComponent<WidgetProgressBarSlicedImage>(), s, place);
                         });
    SceneComponents::Register<WidgetSliderWithLabel>("WidgetSliderWithLabel");

    // The components beside the views.
    SceneComponents::Register<InputReceiver>("InputReceiver");
    SceneComponents::Register<DragAndDropInputHandler>("DragAndDropInputHandler");
    SceneComponents::Register<HighlightEffect>("HighlightEffect");
    SceneComponents::Register<ImageGrayscaleEffect>("ImageGrayscaleEffect");
    SceneComponents::Register<TextGrayscaleEffect>("TextGrayscaleEffect");
    SceneComponents::Register<ShaderGrayscaleEffect>("ShaderGrayscaleEffect");
    SceneComponents::Register<TabsWithScrollController>("TabsWithScrollController");
    SceneComponents::Add("UiParticleEffect", [](platform::GameObject& go, const SceneComponents::Settings& s, const std::string& place) {
        SceneSettingsReader r(s, place, {"Effect"});
        // Effect is the one required setting here: without it the load stops with a
        // FormatException before a component is attached.
        if (!r.Has("Effect")) throw platform::FormatException(place + ".Effect: expected the name of an effect");
        // A failure while reading the name or setting the effect is raised again as a
        // FormatException that begins with the place. With place "Popup/Glow" the message reads
        // "Popup/Glow.Effect: " followed by the original text, so the broken template can be
        // found. The component is already attached when SetEffect runs.
        try {
            go.AddComponent<UiParticleEffect>()->SetEffect(r.String("Effect"));
        } catch (const platform::Exception& e) {
            throw platform::FormatException(place + ".Effect: " + e.what());
        }
    });
    SceneComponents::Add("SnapScrollRect", [](platform::GameObject& go, const SceneComponents::Settings& s, const std::string& place) {
        auto* w = go.AddComponent<SnapScrollRect>();
        // The horizontal-only direction is set before the general scroll settings are applied, so
        // whatever ApplyScrollRectSettings writes comes after it.
        w->horizontal = true;
        w->vertical = false;
        // The two snap keys are passed along as extra names because they sit in the same settings
        // object as the general scroll keys, which this call handles.
        platform::ui::ApplyScrollRectSettings(*w, go, s, place, {"VelocityThreshold", "SnapSpeed"});
        // A second settings object holds just the snap keys, so the reader below, which lists only
        // those two, is not handed the general scroll keys. A key is copied only when the template
        // has it; an absent one stays absent and the component's own default applies.
        SceneComponents::Settings own = SceneComponents::Settings::object();
        for (const char* key : {"VelocityThreshold", "SnapSpeed"})
            if (s.contains(key)) own[key] = s[key];
        SceneSettingsReader r(own, place, {"VelocityThreshold", "SnapSpeed"});
        w->_velocityThreshold = r.Float("VelocityThreshold", w->_velocityThreshold);
        w->_snapSpeed = r.Float("SnapSpeed", w->_snapSpeed);
    });
    SceneComponents::Add("WorldPlaneToCanvasRect", [](platform::GameObject& go, const SceneComponents::Settings& s, const std::string& place) {
        SceneSettingsReader r(s, place, {"WorldSizeX", "WorldSizeZ"});
        auto* w = go.AddComponent<WorldPlaneToCanvasRect>();
        w->_worldSizeX = r.Float("WorldSizeX", w->_worldSizeX);
        w->_worldSizeZ = r.Float("WorldSizeZ", w->_worldSizeZ);
    });
    SceneComponents::Add("FakeParallaxMover", [](platform::GameObject& go, const SceneComponents::Settings& s, const std::string& place) {
        SceneSettingsReader r(s, place, {"AnchoredOffsetMin", "AnchoredOffsetMax"});
        // Unlike the entries above, the two offsets fall back to a fixed 0 instead of the field's
        // current value. The mover's pivot target is the object's own rect and cannot be set from
        // the template.
        auto* w = go.AddComponent<FakeParallaxMover>();
        w->_pivotTarget = platform::ui::RectTransform::Of(go);
        w->_anchoredOffsetMin = r.Float("AnchoredOffsetMin", 0.0f);
        w->_anchoredOffsetMax = r.Float("AnchoredOffsetMax", 0.0f);
    });
    SceneComponents::Add("ResourceMapIconSourceLoader", [](platform::GameObject& go, const SceneComponents::Settings& s, const std::string& place) {
        SceneSettingsReader r(s, place, {"ResourceIconName"});
        // The string settings of this entry and the two below are read with no fallback argument,
        // since the component has no useful default to offer for them.
        go.AddComponent<ResourceMapIconSourceLoader>()->_resourceIconName = r.String("ResourceIconName");
    });
    SceneComponents::Add("SpriteToImageResourceResolver", [](platform::GameObject& go, const SceneComponents::Settings& s, const std::string& place) {
        SceneSettingsReader r(s, place, {"SpriteId"});
        go.AddComponent<SpriteToImageResourceResolver>()->_spriteId = r.String("SpriteId");
    });
    SceneComponents::Add("TextLabelConstant", [](platform::GameObject& go, const SceneComponents::Settings& s, const std::string& place) {
        SceneSettingsReader r(s, place, {"LabelValue"});
        go.AddComponent<TextLabelConstant>()->_labelValue = r.String("LabelValue");
    });
}

} // namespace Ui
