/*
 * Binds component names used by templates to code that adds the matching widget to an object and
 * fills its tunable fields from the template's settings. RegisterOnSceneComponents has to run
 * before a template naming these components is instantiated. The scaled widgets share ReadScale,
 * and those with further settings read them after it.
 */
#include "Ui/OnScene/OnSceneTemplates.h"

#include <initializer_list>

#include "Gui/SceneSettingsReader.h"
#include "Scene/SceneFile.h"
#include "Ui/OnScene/WidgetCleaningPointOnScene.h"
#include "Ui/OnScene/WidgetMiningPointOnScene.h"
#include "Ui/OnScene/WidgetPassiveIncomeOnScene.h"
#include "Ui/OnScene/WidgetResourceOnScene.h"

namespace Ui {

using platform::SceneComponents;
using platform::ui::SceneSettingsReader;

namespace {

// The field's current value is passed as the fallback, so a setting the template leaves out keeps
// the default of the widget's class.
void ReadScale(WidgetOnSceneBase* w, const SceneSettingsReader& r) {
    w->_constantScale = r.Bool("ConstantScale", w->_constantScale);
    w->_scaleMultiplier = r.Float("ScaleMultiplier", w->_scaleMultiplier);
}

// For widgets with no settings beyond the two scale ones; T has to derive from WidgetOnSceneBase,
// which ReadScale writes to.
template <class T>
void AddScaled(const char* name) {
    SceneComponents::Add(name, [](platform::GameObject& go, const SceneComponents::Settings& s, const std::string& place) {
        ReadScale(go.AddComponent<T>(), SceneSettingsReader(s, place, {"ConstantScale", "ScaleMultiplier"}));
    });
}

} // namespace

void RegisterOnSceneComponents() {
    AddScaled<WidgetMiningPointOnScene>("WidgetMiningPointOnScene");
    AddScaled<WidgetCleaningPointOnScene>("WidgetCleaningPointOnScene");
    SceneComponents::Add("WidgetPassiveIncomeOnScene", [](platform::GameObject& go, const SceneComponents::Settings& s, const std::string& place) {
        SceneSettingsReader r(s, place, {"ConstantScale", "ScaleMultiplier", "EffectFull"});
        auto* w = go.AddComponent<WidgetPassiveIncomeOnScene>();
        ReadScale(w, r);
        // Unlike the scale settings this one is read without a fallback from the field.
        w->_effectFullName = r.String("EffectFull");
    });
    SceneComponents::Add("WidgetResourceOnScene", [](platform::GameObject& go, const SceneComponents::Settings& s, const std::string& place) {
        SceneSettingsReader r(s, place, {"ConstantScale", "ScaleMultiplier", "FadeDelay", "FadeDuration"});
        auto* w = go.AddComponent<WidgetResourceOnScene>();
        ReadScale(w, r);
        w->_fadeDelay = r.Float("FadeDelay", w->_fadeDelay);
        w->_fadeDuration = r.Float("FadeDuration", w->_fadeDuration);
    });
    // The part has no settings to read, so plain registration by type is enough.
    SceneComponents::Register<WidgetResourceOnScenePart>("WidgetResourceOnScenePart");
}

} // namespace Ui
