/*
 * Puts a window frame between a piece of content and its parent, and takes it out again on
 * teardown. BuildView slips the window into the content's old parent, moves the content into the
 * inner container and then fits one to the other by the wrap mode. CustomUninit reverses this
 * using the target and parent remembered there and the frame measurements CustomCreate took from
 * the template.
 */
#include "SystemUi/WidgetWindow.h"

#include "SystemUi/SystemUiViewBuilder.h"
#include "Base/Exceptions.h"
#include "Tween/Tween.h"

namespace SystemUi {

namespace {
// Null when the path is missing. The header parts may be absent and are checked before use, but
// BuildView requires "Inner".
platform::ui::RectTransform* RectAt(platform::Transform& root, const char* path) {
    auto* t = root.Find(path);
    return t ? platform::ui::RectTransform::Of(*t) : nullptr;
}
} // namespace

void WidgetWindow::CustomCreate() {
    _pivotButtonClose = transform().Find("PivotButtonClose");
    _containerHeaderImage = RectAt(transform(), "Header");
    _containerHeader = RectAt(transform(), "Header/Title");
    _containerInner = RectAt(transform(), "Inner");
    // Measured here because creation runs once, before a show has resized the window; CustomUninit
    // restores these values.
    auto* rect = platform::ui::RectTransform::Of(transform());
    _templateAnchorMin = rect->anchorMin();
    _templateAnchorMax = rect->anchorMax();
    _templateSize = rect->sizeDelta();
    // Built once per window: a show builds no contents or callables for its close button.
    _closeButtonConfig = ButtonConfig::CreateNoBackground()
                             .SetSize({CloseButtonSize, CloseButtonSize})
                             .SetImage("Button_Close")
                             .SetActiveClick([this] {
                                 // A copy: the click may tear the window down, config included.
                                 const auto close = _windowConfig.CloseClick;
                                 if (close) close();
                             });
}

void WidgetWindow::BuildView(platform::ui::RectTransform* target, const WindowConfig& config) {
    // Copied before the button is made: the close button's click reads the callback from this
    // member, not from the caller's config.
    _windowConfig = config;
    if (_windowConfig.CloseClick && _pivotButtonClose) SystemUi::CreateButton(*_viewBuilder, this, _pivotButtonClose, _closeButtonConfig);
    _wrapTarget = target;
    // Must be read before the target moves below, since afterwards its parent is the inner
    // container and the way back would be lost.
    _wrapParent = target->transform().parent();
    transform().SetParent(_wrapParent, false);
    transform().SetLocalPosition(_windowConfig.LocalPos);
    target->transform().SetParent(&_containerInner->transform(), false);
    target->transform().SetLocalPosition(glm::vec3(0.0f));

    auto* window = platform::ui::RectTransform::Of(transform());
    switch (_windowConfig.WrapMode) {
    case WindowWrapMode::Fullscreen:
        window->StretchToParent();
        target->StretchToParent();
        break;
    case WindowWrapMode::Outside:
        // Grows or shrinks the window by the difference between content and inner container. A
        // window of 800x600 with an inner 700x450 and content of 900x500 changes by +200x+50 to
        // 1000x650.
        window->SetSizeDelta(window->sizeDelta() + (target->size() - _containerInner->size()));
        break;
    case WindowWrapMode::Inside:
        // The difference is added to sizeDelta instead of assigning the size, because the two need
        // not be equal under stretched anchors.
        target->SetSizeDelta(target->sizeDelta() + (_containerInner->size() - target->size()));
        break;
    default:
        throw platform::ArgumentOutOfRangeException("WrapMode");
    }
    if (HasFlag(_windowConfig.Flags, WindowFlags::HideHeader)) {
        if (_containerHeaderImage) _containerHeaderImage->gameObject().SetActive(false);
        if (_containerHeader) _containerHeader->gameObject().SetActive(false);
    }
    if (!_windowConfig.Label.empty() && _containerHeader) {
        std::string localized;
        // Both arms are lvalues, so the title refers to the local or to the config's label without
        // a copy; the local is declared outside to keep the translated text alive for the call
        // below.
        const std::string& title = _windowConfig.LocalizeLabel && Localization
                                       ? (localized = Localization->GetLabel(_windowConfig.Label))
                                       : _windowConfig.Label;
        SystemUi::CreatePartTextHeader(*_viewBuilder, this, &_containerHeader->transform(), title, platform::ui::FontStyles::Normal);
    }
}

void WidgetWindow::CustomUninit() {
    WidgetGameBase::CustomUninit();
    // Content destroyed in the meantime is left alone.
    if (_wrapTarget && !_wrapTarget->gameObject().IsDestroyed() && _wrapParent) _wrapTarget->transform().SetParent(_wrapParent, false);
    // The next use shows its header unless its flags hide it.
    if (_containerHeaderImage) _containerHeaderImage->gameObject().SetActive(true);
    if (_containerHeader) _containerHeader->gameObject().SetActive(true);
    // A pooled window starts from its template's frame, not the one it grew to.
    auto* rect = platform::ui::RectTransform::Of(transform());
    rect->SetAnchors(_templateAnchorMin, _templateAnchorMax);
    rect->SetSizeDelta(_templateSize);
    _wrapTarget = nullptr;
    _wrapParent = nullptr;
    // Also releases whatever the close callback captured, so a pooled window holds on to nothing
    // from its last dialog.
    _windowConfig = {};
    // Tweens keyed to this window would otherwise go on changing it after its release.
    platform::tween::Tweens::Kill(this);
}

} // namespace SystemUi
