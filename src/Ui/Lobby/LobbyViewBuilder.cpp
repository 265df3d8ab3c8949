/*
 * Opens the lobby's screens, overlays and feature dialogs through the view builder. The feature
 * dialogs share one helper, so they open in the same way on the same preset, while the screens and
 * overlays call the builder directly because their presets or animations differ. No view is kept
 * here: each function returns the builder's pointer as it comes.
 */
#include "Ui/Lobby/LobbyViewBuilder.h"

#include "Ui/Cleaning/CleaningDialogs.h"
#include "Ui/Lobby/LobbyFeatureDialogs.h"
#include "Ui/Lobby/LobbyOverlays.h"
#include "Ui/Lobby/ScreenEffects.h"
#include "Ui/Lobby/ScreenLobby.h"
#include "Ui/Managers/ManagersDialogs.h"
#include "Ui/UpgradesTree/UpgradesTree.h"
#include "Ui/Shop/DialogShop.h"

namespace Ui {

using AppSystems::DialogAnimationType;
using AppSystems::DialogFadeBackgroundType;
using Core::Client::Ui::Options;

namespace {
// The feature dialogs slide up from the bottom on the layer over the lobby screen.
template <class T, class... Args>
T* ShowFeatureDialog(ViewBuilder& builder, std::string_view key, Args&&... args) {
    // T has to be named by the caller, since it cannot be deduced from the key. A layer of the
    // same name as this preset is the one ScreenLobby looks at before it starts the main tutorial
    // group.
    return builder.ShowDialog<T>(key, Options::DialogOverScreen2, DialogFadeBackgroundType::None, DialogAnimationType::SlideFromBottom,
                                 std::forward<Args>(args)...);
}
} // namespace

ScreenLobby* ShowScreenLobby(ViewBuilder& builder) { return builder.ShowScreen<ScreenLobby>("ScreenLobby", Options::Screen); }

ScreenEffects* ShowScreenEffects(ViewBuilder& builder) { return builder.ShowScreen<ScreenEffects>("ScreenEffects", Options::Screen); }

DialogLobbyOverlayFooter* ShowLobbyOverlayFooter(ViewBuilder& builder) {
    // The footer, the header and the currencies header each have a preset of their own. With no
    // fade and no animation they appear in place, unlike the sliding dialogs.
    return builder.ShowDialog<DialogLobbyOverlayFooter>("DialogLobbyOverlayFooter", Options::ScreenOverlay,
                                                        DialogFadeBackgroundType::None, DialogAnimationType::None);
}

DialogLobbyOverlayHeader* ShowLobbyOverlayHeader(ViewBuilder& builder) {
    // One preset apart from the feature dialogs' DialogOverScreen2, so the header is not counted
    // among them.
    return builder.ShowDialog<DialogLobbyOverlayHeader>("DialogLobbyOverlayHeader", Options::DialogOverScreen1,
                                                        DialogFadeBackgroundType::None, DialogAnimationType::None);
}

DialogCurrenciesHeader* ShowCurrenciesHeader(ViewBuilder& builder) {
    return builder.ShowDialog<DialogCurrenciesHeader>("DialogCurrenciesHeader", Options::CurrenciesHeader,
                                                      DialogFadeBackgroundType::None, DialogAnimationType::None);
}

DialogStock* ShowStock(ViewBuilder& builder) { return ShowFeatureDialog<DialogStock>(builder, "DialogStock"); }

DialogCraft* ShowCraft(ViewBuilder& builder, const std::string& craftUnitId) {
    // The id is passed on as a const reference, so the caller's string is left untouched.
    return ShowFeatureDialog<DialogCraft>(builder, "DialogCraft", craftUnitId);
}

DialogUpgradesTree* ShowUpgradesTree(ViewBuilder& builder) { return ShowFeatureDialog<DialogUpgradesTree>(builder, "DialogUpgradesTree"); }

DialogManagers* ShowManagers(ViewBuilder& builder) { return ShowFeatureDialog<DialogManagers>(builder, "DialogManagers"); }

DialogShop* ShowShop(ViewBuilder& builder) { return ShowFeatureDialog<DialogShop>(builder, "DialogShop"); }

DialogUpgradeMiningPoint* ShowUpgradeMiningPoint(ViewBuilder& builder, const std::string& miningPointId,
                                                 std::function<void(const std::string&)> onArrowClicked) {
    // The callback was taken by value and is moved on, so what it captured is not copied again on
    // the way to the builder.
    return ShowFeatureDialog<DialogUpgradeMiningPoint>(builder, "DialogUpgradeMiningPoint", miningPointId, std::move(onArrowClicked));
}

DialogPassiveIncome* ShowPassiveIncome(ViewBuilder& builder) { return ShowFeatureDialog<DialogPassiveIncome>(builder, "DialogPassiveIncome"); }

DialogCleaningFactory* ShowCleaningFactory(ViewBuilder& builder) {
    return ShowFeatureDialog<DialogCleaningFactory>(builder, "DialogCleaningFactory");
}

WidgetButtonLobby* AddInnerView(ViewBuilder& builder, ViewBuilder::Parent* parent, WidgetButtonLobby* child,
                                std::function<void()> onClick, const std::string& lockedMessage) {
    // The button exists before this call, so no key, preset or animation is chosen; only the click
    // callback and the message go along with it.
    return builder.AddInnerView(parent, child, std::move(onClick), lockedMessage);
}

} // namespace Ui
