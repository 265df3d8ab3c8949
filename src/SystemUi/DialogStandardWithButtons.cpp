/*
 * Fills a pooled message box with a window, a text and one or two buttons. CustomCreate looks up
 * the parts of the template by path, and BuildView then uses them for each showing, so it has to
 * come second. Both BuildView forms go through AddButton, which supplies the closing click.
 */
#include "SystemUi/DialogStandardWithButtons.h"

#include "SystemUi/SystemUiViewBuilder.h"

namespace SystemUi {

void DialogStandardWithButtons::CustomCreate() {
    DialogBase::CustomCreate();
    if (auto* content = transform().Find("Content")) SetContainer(platform::ui::RectTransform::Of(*content));
    if (auto* text = transform().Find("Content/Text")) _text = text->gameObject().GetComponent<platform::ui::Text>();
    _pivotButtons = transform().Find("Content/PivotButtons");
}

void DialogStandardWithButtons::BuildView(std::string_view title, std::string_view message, const ButtonConfig& buttonConfig) {
    Mute = true;
    // The title is used as given here, so callers translate it first; the two-button form looks it
    // up by key.
    WrapWindow(GetCloseableConfig().SetText(title));
    if (_text) _text->SetText(message);
    AddButton(buttonConfig, SingleButtonSize);
}

void DialogStandardWithButtons::BuildView(std::string_view title, std::string_view message, const ButtonConfig& firstButtonConfig,
                                          const ButtonConfig& secondButtonConfig) {
    // A pooled dialog muted by its one-button form plays its sounds again.
    Mute = false;
    WrapWindow(GetCloseableConfig().SetLocalization(title));
    if (_text) _text->SetText(message);
    AddButton(firstButtonConfig, FirstOfTwoButtonSize);
    AddButton(secondButtonConfig, SingleButtonSize);
}

WidgetButton* DialogStandardWithButtons::AddButton(const ButtonConfig& config, glm::vec2 size) {
    // Assigning the whole config also drops the click left by the previous button, so the test
    // below sees only what this caller passed. The caller's own config stays unchanged.
    _buttonConfig = config;
    if (!_buttonConfig.ActiveClick) _buttonConfig.ActiveClick = [this] { HandleCloseClicked(); };
    _buttonConfig.SetSize(size);
    return SystemUi::CreateButton(*_viewBuilder, this, _pivotButtons, _buttonConfig);
}

} // namespace SystemUi
