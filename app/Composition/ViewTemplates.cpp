// The view classes that templates may name: the composition root knows every view.
#include "AppSystems/Ui/ViewTemplates.h"

#include "Core/Client/Ui/WidgetBase.h"
#include "Scene/SceneFile.h"
#include "Scene/SceneMarker.h"
#include "SystemUi/DialogStandardWithButtons.h"
#include "SystemUi/WidgetButton.h"
#include "SystemUi/WidgetParts.h"
#include "SystemUi/WidgetTimer.h"
#include "SystemUi/WidgetWindow.h"
#include "Gui/Controls.h"
#include "Gui/SceneSettingsReader.h"
#include "SceneComponents/UiSceneComponents.h"
#include "SceneComponents/WorldSceneComponents.h"
#include "Ui/Cleaning/CleaningViewBuilder.h"
#include "Ui/DoubleProduction/DoubleProductionViewBuilder.h"
#include "Ui/Dialogs/DialogDebugInspector.h"
#include "Game/HardTutorials/Views/HardTutorialDialogs.h"
#include "Game/TutorialPointer/TutorialPointerController.h"
#include "Ui/Widgets/WidgetTemplates.h"
#include "Ui/Dialogs/DialogSettings.h"
#include "Ui/Effects/DialogOverlayEffects.h"
#include "Ui/Effects/RewardParticles.h"
#include "Ui/Lobby/LobbyTemplates.h"
#include "Ui/Managers/ManagerCards.h"
#include "Ui/UpgradesTree/UpgradesTree.h"
#include "Ui/OnScene/OnSceneTemplates.h"
#include "Ui/Offers/OffersViewBuilder.h"
#include "Ui/CoreDialogs/CoreDialogsTemplates.h"
#include "Ui/Rewards/RewardCards.h"
#include "Ui/Screens/ScreenDevLoginPanel.h"
#include "Ui/Screens/ScreenLoader.h"
#include "Ui/Screens/ScreenLoginPanel.h"
#include "Ui/Screens/SystemDialogs.h"
#include "Ui/Shop/ShopViewBuilder.h"
#include "Ui/Vip/VipViews.h"

namespace AppSystems {

// Links the component names written in templates to the C++ classes that stand for them. Register
// covers a class under its name; Add takes a function that creates the component and reads its
// settings by hand. A view missing from this list and from the helpers called here gets no name
// from this method, so a new view needs its entry before a template can use it.
void ViewTemplates::RegisterComponents() {
    platform::ui::RegisterUiSceneComponents();
    // Templates animate their parts as models do (the throbber's spinner has an animator).
    platform::RegisterWorldSceneComponents();
    // The string is what template data refers to, separate from the C++ name. Renaming the class
    // leaves templates working; changing the string breaks those that use the old one.
    platform::SceneComponents::Register<platform::ui::Dropdown>("Dropdown");
    platform::SceneComponents::Register<Core::Client::Ui::WidgetBackgroundFadeBase>("WidgetBackgroundFadeBase");
    platform::SceneComponents::Register<SystemUi::WidgetPartText>("WidgetPartText");
    platform::SceneComponents::Register<SystemUi::WidgetPartImage>("WidgetPartImage");
    platform::SceneComponents::Register<SystemUi::WidgetTimer>("WidgetTimer");
    platform::SceneComponents::Register<SystemUi::WidgetDropdown>("WidgetDropdown");
    platform::SceneComponents::Register<SystemUi::WidgetThrobber>("WidgetThrobber");
    // A button narrower than the standard one may take smaller labels.
    platform::SceneComponents::Add("WidgetButton", [](platform::GameObject& go, const platform::SceneComponents::Settings& s,
                                                      const std::string& place) {
        // The reader is told the member names this component knows, and the place, so that a
        // complaint can point to the spot in the template.
        platform::ui::SceneSettingsReader r(s, place, {"TextSizeLower", "TextSizeUpper"});
        using Size = SystemUi::ButtonTextSize;
        // Maps the text in a template to the enum value, so "T42" gives Size::T42. A new size has
        // to be added here too before templates can name it.
        const std::map<std::string, Size> sizes = {{"T30", Size::T30}, {"T42", Size::T42}, {"T48", Size::T48},
                                                   {"T60", Size::T60}, {"T72", Size::T72}, {"T100", Size::T100}};
        // The component is created before its settings are read because its own initial values
        // serve as the fallbacks below. Settings with only "TextSizeLower": "T30" change the lower
        // size and leave the upper one as the class set it.
        auto* button = go.AddComponent<SystemUi::WidgetButton>();
        button->_textSizeLower = r.Enum("TextSizeLower", button->_textSizeLower, sizes);
        button->_textSizeUpper = r.Enum("TextSizeUpper", button->_textSizeUpper, sizes);
    });
    platform::SceneComponents::Register<SystemUi::WidgetButtonStandard>("WidgetButtonStandard");
    platform::SceneComponents::Register<SystemUi::ButtonMarker>("ButtonMarker");
    platform::SceneComponents::Register<SystemUi::WidgetWindow>("WidgetWindow");
    platform::SceneComponents::Register<SystemUi::DialogStandardWithButtons>("DialogStandardWithButtons");
    ::Ui::RegisterCommonWidgetComponents();
    ::Ui::RegisterOnSceneComponents();
    ::Ui::RegisterRewardCardComponents();
    ::Ui::RegisterCoreDialogComponents();
    // The loader, login and system views.
    platform::SceneComponents::Register<::Ui::ScreenLoader>("ScreenLoader");
    // The leading :: starts the lookup at the global namespace, so a Ui namespace nested in
    // AppSystems could not be picked by mistake.
    platform::SceneComponents::Register<::Ui::ScreenDevLoginPanel>("ScreenDevLoginPanel");
    platform::SceneComponents::Register<::Ui::ScreenLoginPanel>("ScreenLoginPanel");
    platform::SceneComponents::Register<::Ui::WidgetSocialNetwork>("WidgetSocialNetwork");
    platform::SceneComponents::Register<::Ui::WidgetDevLoginPanelButton>("WidgetDevLoginPanelButton");
    platform::SceneComponents::Register<::Ui::DialogSystemError>("DialogSystemError");
    platform::SceneComponents::Register<::Ui::DialogThrobber>("DialogThrobber");
    platform::SceneComponents::Register<::Ui::DialogSettings>("DialogSettings");
    platform::SceneComponents::Register<::Ui::DialogDebugInspector>("DialogDebugInspector");
    platform::SceneComponents::Register<::Ui::DialogOverlayEffects>("DialogOverlayEffects");
    // The tutorial dialogs and the hand pointer.
    Game::RegisterHardTutorialViewComponents();
    Game::RegisterTutorialPointerComponents();
    // The lobby, its overlays and its feature dialogs.
    ::Ui::RegisterLobbyComponents();
    // The shop with its blocks and booster rows, and the offers' views.
    ::Ui::RegisterShopComponents();
    ::Ui::RegisterOffersComponents();
    ::Ui::RegisterVipComponents();
    ::Ui::RegisterCleaningComponents();
    ::Ui::RegisterDoubleProductionComponents();
    ::Ui::RegisterManagersComponents();
    ::Ui::RegisterUpgradesTreeComponents();
    // The particle widgets name their effect ("Effects/<Effect>").
    auto particles = [](auto* widget, const platform::SceneComponents::Settings& s, const std::string& place) {
        // Walks the members that are present, so empty settings leave _effect at its initial
        // value. Any key but "Effect" stops the load of the component with an exception: for the
        // place "Card" and a misspelt "Efect" the text begins "Card.Efect".
        for (auto it = s.begin(); it != s.end(); ++it) {
            // The kind is checked before get, so a number under "Effect" ends in the error below,
            // which names the place, and not in the JSON library's own type error.
            if (it.key() == "Effect" && it->is_string()) widget->_effect = it->template get<std::string>();
            else throw platform::FormatException(place + "." + it.key() + ": unknown member or wrong kind");
        }
    };
    // The shared reader is captured by value: this function is kept after RegisterComponents
    // returns, when a reference to the local would dangle.
    platform::SceneComponents::Add("WidgetRewardCurrencyParticles", [particles](platform::GameObject& go, const platform::SceneComponents::Settings& s,
                                                                                const std::string& place) {
        // The reader's widget parameter is auto, so one lambda serves both particle classes; each
        // only needs a _effect member that takes a string.
        particles(go.AddComponent<::Ui::WidgetRewardCurrencyParticles>(), s, place);
    });
    platform::SceneComponents::Add("WidgetRewardResourcesParticles", [particles](platform::GameObject& go, const platform::SceneComponents::Settings& s,
                                                                                 const std::string& place) {
        particles(go.AddComponent<::Ui::WidgetRewardResourcesParticles>(), s, place);
    });
    platform::SceneComponents::Add("UiViewSettings", [](platform::GameObject& go, const platform::SceneComponents::Settings& s,
                                                        const std::string& place) {
        // Members left out of the template keep the values the component was created with.
        auto* settings = go.AddComponent<Core::Client::Ui::UiViewSettings>();
        for (auto it = s.begin(); it != s.end(); ++it) {
            // Kinds are strict here as well: "Pooling": 1 is not a boolean and throws, as does
            // "PreloadCount": 2.5, while "PreloadCount": 2 is taken.
            if (it.key() == "Pooling" && it->is_boolean()) settings->Pooling = it->get<bool>();
            else if (it.key() == "PreloadCount" && it->is_number_integer()) settings->PreloadCount = it->get<int>();
            else throw platform::FormatException(place + "." + it.key() + ": unknown member or wrong kind");
        }
    });
}

} // namespace AppSystems
