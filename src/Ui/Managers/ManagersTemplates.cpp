/*
 * Ties the component names of scene files to the C++ types of the managers' widgets and dialogs.
 * Most types need only the name; two also take settings from the scene, so they are added with a
 * callback that attaches the component and copies the values in.
 */
#include "Gui/SceneSettingsReader.h"
#include "Scene/SceneFile.h"
#include "Ui/Managers/ManagersDialogs.h"

namespace Ui {

using platform::SceneComponents;
using platform::ui::SceneSettingsReader;

void RegisterManagersComponents() {
    SceneComponents::Register<WidgetSourceName>("WidgetSourceName");
    SceneComponents::Register<WidgetManagerCard>("WidgetManagerCard");
    SceneComponents::Register<WidgetCardBonus>("WidgetCardBonus");
    SceneComponents::Register<WidgetManagerCardFull>("WidgetManagerCardFull");
    SceneComponents::Register<WidgetBonusItem>("WidgetBonusItem");
    SceneComponents::Register<WidgetManagerBonusStat>("WidgetManagerBonusStat");
    SceneComponents::Add("WidgetManagerBonusStatWithUpgrades",
                         [](platform::GameObject& go, const SceneComponents::Settings& s, const std::string& place) {
                             SceneSettingsReader r(s, place, {"UiCrutchScale"});
                             auto* w = go.AddComponent<WidgetManagerBonusStatWithUpgrades>();
                             // The component's own initial value is the fallback, so a scene that
                             // leaves UiCrutchScale out keeps it.
                             w->_uiCrutchScale = r.Float("UiCrutchScale", w->_uiCrutchScale);
                         });
    SceneComponents::Register<DialogManagers>("DialogManagers");
    SceneComponents::Register<DialogManagerSet>("DialogManagerSet");
    SceneComponents::Register<DialogManagerConfirm>("DialogManagerConfirm");
    SceneComponents::Add("DialogManagerUpgrade", [](platform::GameObject& go, const SceneComponents::Settings& s, const std::string& place) {
        SceneSettingsReader r(s, place, {"RareColor", "EpicColor", "LegendaryColor"});
        auto* w = go.AddComponent<DialogManagerUpgrade>();
        // The order must match TierColorIndex (Rare 0, Epic 1, Legendary 2), or a burst takes
        // another tier's colour. A colour the scene leaves out falls back to white.
        w->_particlesUpgradeTierColors = {r.Color("RareColor", glm::vec4(1.0f)), r.Color("EpicColor", glm::vec4(1.0f)),
                                          r.Color("LegendaryColor", glm::vec4(1.0f))};
    });
}

} // namespace Ui
