/*
 * Fills two dialogs from their templates: CustomCreate looks up the parts and BuildView then
 * writes into them, so the lookup has to come first. The error dialog also wraps itself in a
 * window and places its single button, while the waiting dialog has only a title that can be
 * changed later. Closing either one is left to the code that opened it.
 */
#include "Ui/Screens/SystemDialogs.h"

#include "SystemUi/SystemUiViewBuilder.h"
#include "Gui/Graphic.h"
#include "Ui/Screens/ScreenParts.h"

namespace Ui {

void DialogSystemError::CustomCreate() {
    DialogBase::CustomCreate();
    // The container is set here, ahead of the WrapWindow call in BuildView; a template without
    // "Content" sets none.
    if (auto* content = transform().Find("Content")) SetContainer(platform::ui::RectTransform::Of(*content));
    _labelMessage = ScreenParts::Find<platform::ui::Text>(transform(), "Content/LabelMessage");
    _pivotButton = transform().Find("Content/PivotButton");
}

void DialogSystemError::BuildView(const std::string& title, const std::string& message, const std::string& buttonText,
                                  std::function<void()> callback) {
    auto window = GetNotCloseableConfig().SetText(title);
    window.WrapMode = SystemUi::WindowWrapMode::Outside;
    WrapWindow(window);
    if (_labelMessage) _labelMessage->SetText(message);
    auto button = SystemUi::ButtonConfig::CreateGreen()
                      .SetText(buttonText, SystemUi::ButtonContentPlacement::Lower, platform::ui::FontStyles::UpperCase)
                      .SetSize(ButtonSize);
    // Without an action the button does nothing (it never closes the dialog by itself).
    button.SetActiveClick(callback ? std::move(callback) : std::function<void()>([] {}));
    SystemUi::CreateButton(*_viewBuilder, this, _pivotButton, button);
}

void DialogThrobber::CustomCreate() {
    DialogBase::CustomCreate();
    _labelLoadingTitle = ScreenParts::Find<platform::ui::Text>(transform(), "LabelLoadingTitle");
}

// Both overloads end in UpdateTitle, which leaves a template without the label untouched.
void DialogThrobber::BuildView() { BuildView(Localization->GetLabel("Common_Loading")); }

void DialogThrobber::BuildView(const std::string& title) { UpdateTitle(title); }

void DialogThrobber::UpdateTitle(const std::string& title) {
    if (_labelLoadingTitle) _labelLoadingTitle->SetText(title);
}

} // namespace Ui
