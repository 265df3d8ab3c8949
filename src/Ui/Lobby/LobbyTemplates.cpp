/*
 * Ties the lobby's view classes to the string names under which templates ask for them. The plain
 * views are registered by type alone, while the lobby button goes in with a function that also
 * copies its template settings into the new component.
 */
#include "Ui/Lobby/LobbyTemplates.h"

#include "Gui/SceneSettingsReader.h"
#include "Scene/SceneFile.h"
#include "Ui/Lobby/LobbyFeatureDialogs.h"
#include "Ui/Lobby/LobbyOverlays.h"
#include "Ui/Lobby/ScreenEffects.h"
#include "Ui/Lobby/ScreenLobby.h"

namespace Ui {

using platform::SceneComponents;
using platform::ui::SceneSettingsReader;

void RegisterLobbyComponents() {
    SceneComponents::Register<ScreenLobby>("ScreenLobby");
    SceneComponents::Register<ScreenEffects>("ScreenEffects");
    SceneComponents::Register<DialogLobbyOverlayFooter>("DialogLobbyOverlayFooter");
    SceneComponents::Register<DialogLobbyOverlayHeader>("DialogLobbyOverlayHeader");
    SceneComponents::Register<DialogCurrenciesHeader>("DialogCurrenciesHeader");
    SceneComponents::Add("WidgetButtonLobby", [](platform::GameObject& go, const SceneComponents::Settings& s, const std::string& place) {
        // The list names the same five settings that are read below, so keep the two in step when
        // one is added.
        SceneSettingsReader r(s, place, {"ActiveColor", "InactiveColor", "YOffsetIcon", "AnimationDuration", "NameKey"});
        auto* w = go.AddComponent<WidgetButtonLobby>();
        // Each field's current value is handed in as the default, so the class's initial values
        // are not repeated here; NameKey is read without one.
        w->_activeColor = r.Color("ActiveColor", w->_activeColor);
        w->_inactiveColor = r.Color("InactiveColor", w->_inactiveColor);
        w->_yOffsetIcon = r.Float("YOffsetIcon", w->_yOffsetIcon);
        w->_animationDuration = r.Float("AnimationDuration", w->_animationDuration);
        w->_nameKey = r.String("NameKey");
    });
    SceneComponents::Register<DialogCraft>("DialogCraft");
    SceneComponents::Register<DialogPassiveIncome>("DialogPassiveIncome");
}

} // namespace Ui
