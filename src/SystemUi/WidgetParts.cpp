/*
 * Each part looks its control up once in CustomCreate, fills it in BuildView and, for text and
 * image, undoes the last use in CustomUninit. The text also records its template's look at
 * creation, which later builds and the teardown fall back on. The dropdown splits its data: the
 * shown texts go to the control, while the options stay here and are looked up by the picked
 * index. A template lacking the control is tolerated, as later calls check the pointer.
 */
#include "SystemUi/WidgetParts.h"

namespace SystemUi {

void WidgetPartText::CustomCreate() {
    _richText = gameObject().GetComponentInChildren<platform::ui::Text>();
    if (!_richText) return;
    _templateColor = _richText->color();
    _templateOutlineColor = _richText->outlineColor();
    _templateOutlineWidth = _richText->outlineWidth();
    // Only the bold bit is remembered; other template styles give way to what BuildView passes.
    _templateBold = platform::ui::HasStyle(_richText->fontStyle(), platform::ui::FontStyles::Bold);
}

void WidgetPartText::CustomUninit() {
    WidgetGameBase::CustomUninit();
    if (!_richText) return;
    _richText->SetColor(_templateColor);
    _richText->SetOutline(_templateOutlineColor, _templateOutlineWidth);
}

void WidgetPartText::BuildView(const std::string& text, const glm::vec4& color, platform::ui::FontStyles fontStyles) {
    BuildView(text, fontStyles);
    if (_richText) _richText->SetColor(color);
}

void WidgetPartText::BuildView(const std::string& text, platform::ui::FontStyles fontStyles) {
    if (!_richText) return;
    _richText->SetText(text);
    // The style is replaced as a whole, so nothing from an earlier build lingers. A bold template
    // given Normal gets Normal | Bold, while a plain template gets exactly fontStyles.
    _richText->SetFontStyle(_templateBold ? fontStyles | platform::ui::FontStyles::Bold : fontStyles);
}

void WidgetPartImage::CustomCreate() { _image = gameObject().GetComponentInChildren<platform::ui::Image>(); }

void WidgetPartImage::CustomUninit() {
    WidgetGameBase::CustomUninit();
    if (_image) _image->SetSpriteName("");
}

void WidgetPartImage::BuildView(const std::string& spriteName) {
    if (_image) _image->SetSpriteName(spriteName);
}

void WidgetDropdown::CustomCreate() {
    _textDropdown = gameObject().GetComponentInChildren<platform::ui::Dropdown>();
    // The control shows the chosen entry on its "Caption" text, when the template has one.
    if (!_textDropdown) return;
    if (auto* caption = _textDropdown->transform().Find("Caption"))
        _textDropdown->SetCaptionText(caption->gameObject().GetComponent<platform::ui::Text>());
}

void WidgetDropdown::BuildView(std::vector<std::string> options, const std::vector<std::string>& displayOptions,
                               std::function<void(const std::string&)> onValueChanged) {
    // Stored as members because the listener below reads them at pick time, long after the
    // arguments are gone.
    _options = std::move(options);
    _onValueChanged = std::move(onValueChanged);
    if (!_textDropdown) return;
    std::vector<platform::ui::Dropdown::OptionData> entries;
    for (const auto& text : displayOptions) entries.push_back({text, ""});
    _textDropdown->SetOptions(std::move(entries));
    // The listener captures this, so it must not outlive the view's use; the base teardown clears
    // the aggregator's subscriptions.
    _subscribeAggregator->ListenTextDropdown(*_textDropdown, [this](int index) {
        // With three options, indices 0 to 2 are reported; -1 or 3 is ignored, which also covers a
        // display list longer than the options.
        if (index >= 0 && static_cast<size_t>(index) < _options.size() && _onValueChanged) _onValueChanged(_options[static_cast<size_t>(index)]);
    });
}

} // namespace SystemUi
