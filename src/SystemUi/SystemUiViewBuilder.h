/*
 * Offers typed helper functions for showing the message box and creating the system widgets, so
 * callers need not repeat template keys and display options. Dialogs go through the builder's
 * ShowDialog and widgets through CreateWidget with a parent and a pivot. The arguments after the
 * fixed ones are passed on in the order the view takes them, so a changed BuildView signature has
 * to be followed here. DialogStandardWithButtons in turn uses CreateButton for its own buttons.
 */
#pragma once
// The view builder's rows of the system widgets and the message box: each fixes its
// template key, preset, fade and animation and hands its arguments to the view's BuildView.
//   SystemUi::CreateButton(viewBuilder, this, pivot, SystemUi::ButtonConfig::CreateGreen());
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "SystemUi/DialogStandardWithButtons.h"
#include "SystemUi/WidgetButton.h"
#include "SystemUi/WidgetParts.h"
#include "SystemUi/WidgetTimer.h"
#include "SystemUi/WidgetWindow.h"

namespace SystemUi {

using ViewBuilder = AppSystems::ViewBuilderManager;
using Parent = ViewBuilder::Parent;
using Pivot = ViewBuilder::Pivot;

// The message box: a popup over the default fade, growing from zero.
inline DialogStandardWithButtons* ShowStandardWithButtons(ViewBuilder& builder, std::string_view title, std::string_view message,
                                                          const ButtonConfig& buttonConfig) {
    // One config selects the one-button BuildView, which takes the title as finished text and
    // mutes the dialog.
    return builder.ShowDialog<DialogStandardWithButtons>("DialogStandardWithButtons", Core::Client::Ui::Options::Popup,
                                                         AppSystems::DialogFadeBackgroundType::FadeDefault,
                                                         AppSystems::DialogAnimationType::ScaleFromZero, title, message, buttonConfig);
}
// A second config selects the two-button BuildView, which treats the title as a localisation key
// but the message as finished text. A title translated beforehand would be looked up again as a
// key.
inline DialogStandardWithButtons* ShowStandardWithButtons(ViewBuilder& builder, std::string_view title, std::string_view message,
                                                          const ButtonConfig& firstButtonConfig,
                                                          const ButtonConfig& secondButtonConfig) {
    return builder.ShowDialog<DialogStandardWithButtons>("DialogStandardWithButtons", Core::Client::Ui::Options::Popup,
                                                         AppSystems::DialogFadeBackgroundType::FadeDefault,
                                                         AppSystems::DialogAnimationType::ScaleFromZero, title, message,
                                                         firstButtonConfig, secondButtonConfig);
}
// The canned popups: a title, a message and one OK button that only closes.
inline void ShowCannedPopup(ViewBuilder& builder, const std::string& titleKey, const std::string& messageKey) {
    // The builder needs its localisation in place by now, since it is dereferenced directly.
    const auto& localization = *builder.Localization();
    // Title and message are translated here because the one-button form shows them as they come,
    // while the button config takes a key. No click is set, so AddButton fills in the one that
    // closes the dialog.
    ShowStandardWithButtons(builder, localization.GetLabel(titleKey), localization.GetLabel(messageKey),
                            ButtonConfig::CreateGreen().SetLocalization("Common_Ok"));
}
// Passes keys, not text; ShowCannedPopup does the translation, so both entries have to exist in
// the localisation.
inline void ShowFunctionalityNotReady(ViewBuilder& builder) {
    ShowCannedPopup(builder, "Popup_FunctionalityNotReady_Title", "Popup_FunctionalityNotReady_Message");
}
inline void ShowLockedButton(ViewBuilder& builder) {
    ShowCannedPopup(builder, "Popup_LockedButton_Title", "Popup_LockedButton_Message");
}

inline WidgetTimer* CreateTimer(ViewBuilder& builder, Parent* parent, Pivot* pivot, const WidgetTimerConfig& config) {
    return builder.CreateWidget<WidgetTimer>(parent, pivot, "WidgetTimer", config);
}
// Without a config the timer's view gets no arguments at all, rather than a default config.
inline WidgetTimer* CreateTimer(ViewBuilder& builder, Parent* parent, Pivot* pivot) {
    return builder.CreateWidget<WidgetTimer>(parent, pivot, "WidgetTimer");
}

// Writes two overloads per size, one with a colour and one without. The argument is pasted into
// the function name and turned into text for the template key: 30 gives CreatePartText30 and
// "WidgetPartText30". It acts as a name, not a number, so the font size itself is not set here.
#define DRAVOLT_PART_TEXT(Size)                                                                                        \
    inline WidgetPartText* CreatePartText##Size(ViewBuilder& builder, Parent* parent, Pivot* pivot, const std::string& text, \
                                                const glm::vec4& color, platform::ui::FontStyles fontStyles) {          \
        return builder.CreateWidget<WidgetPartText>(parent, pivot, "WidgetPartText" #Size, text, color, fontStyles);   \
    }                                                                                                                  \
    inline WidgetPartText* CreatePartText##Size(ViewBuilder& builder, Parent* parent, Pivot* pivot, const std::string& text, \
                                                platform::ui::FontStyles fontStyles) {                                  \
        return builder.CreateWidget<WidgetPartText>(parent, pivot, "WidgetPartText" #Size, text, fontStyles);          \
    }
// Each entry relies on a template with the matching key; a new size needs both the line here and
// that template. Header works the same way, giving CreatePartTextHeader and
// "WidgetPartTextHeader". The macro is undefined after the list so that it does not reach the
// files that include this header.
DRAVOLT_PART_TEXT(30)
DRAVOLT_PART_TEXT(42)
DRAVOLT_PART_TEXT(48)
DRAVOLT_PART_TEXT(60)
DRAVOLT_PART_TEXT(72)
DRAVOLT_PART_TEXT(100)
DRAVOLT_PART_TEXT(Header)
#undef DRAVOLT_PART_TEXT

inline WidgetPartImage* CreatePartImage(ViewBuilder& builder, Parent* parent, Pivot* pivot, const std::string& sprite) {
    return builder.CreateWidget<WidgetPartImage>(parent, pivot, "WidgetPartImage", sprite);
}
// The message box calls this with itself as the parent and its button pivot as the pivot. It
// passes a config whose size and click are already filled in.
inline WidgetButton* CreateButton(ViewBuilder& builder, Parent* parent, Pivot* pivot, const ButtonConfig& config) {
    return builder.CreateWidget<WidgetButton>(parent, pivot, "WidgetButton", config);
}
// The template key ends in Modal although the class is plain WidgetWindow, so the key and not the
// type picks this variant. The target rectangle comes before the config in the view's arguments.
inline WidgetWindow* CreateWindowModal(ViewBuilder& builder, Parent* parent, Pivot* pivot, platform::ui::RectTransform* target,
                                       const WindowConfig& config) {
    return builder.CreateWidget<WidgetWindow>(parent, pivot, "WidgetWindowModal", target, config);
}
inline WidgetThrobber* CreateThrobber(ViewBuilder& builder, Parent* parent, Pivot* pivot) {
    return builder.CreateWidget<WidgetThrobber>(parent, pivot, "WidgetThrobber");
}
// The option list and the handler are taken by value and moved on, so a caller that passes
// temporaries pays for no extra copy at this step. The display texts are only passed by reference.
inline WidgetDropdown* CreateDropdown(ViewBuilder& builder, Parent* parent, Pivot* pivot, std::vector<std::string> options,
                                      const std::vector<std::string>& displayOptions,
                                      std::function<void(const std::string&)> onValueChanged) {
    return builder.CreateWidget<WidgetDropdown>(parent, pivot, "WidgetDropdown", std::move(options), displayOptions,
                                                std::move(onValueChanged));
}

} // namespace SystemUi
