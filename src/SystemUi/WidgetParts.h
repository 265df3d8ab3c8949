#pragma once
// The pooled pieces buttons and windows are made of: a text of one of the fixed sizes, an
// image, a dropdown that reports the chosen value and shows it on its caption, and a spinner
// animated by its template.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Ui/Base/WidgetGameBase.h"
#include "Gui/Controls.h"
#include "Gui/Graphic.h"

namespace SystemUi {

class WidgetPartText : public Ui::WidgetGameBase {
public:
    void CustomCreate() override;
    // A pooled text goes back to its template's colour and outline, so the next use that
    // sets neither does not inherit the last one's (a button's style sets both).
    void CustomUninit() override;
    void BuildView(const std::string& text, const glm::vec4& color, platform::ui::FontStyles fontStyles);
    // The colour stays what it was. The weight is the template's (a size's text carries the
    // type scale's weight, e.g. bold for button labels); `fontStyles` sets the case and can
    // only add bold.
    void BuildView(const std::string& text, platform::ui::FontStyles fontStyles);
    platform::ui::Text* RichText() const { return _richText; }

private:
    platform::ui::Text* _richText = nullptr;
    glm::vec4 _templateColor{1.0f};
    glm::vec4 _templateOutlineColor{0.0f};
    float _templateOutlineWidth = 0.0f;
    bool _templateBold = false;
};

class WidgetPartImage : public Ui::WidgetGameBase {
public:
    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView(const std::string& spriteName);
    platform::ui::Image* Image() const { return _image; }

private:
    platform::ui::Image* _image = nullptr;
};

class WidgetDropdown : public Ui::WidgetGameBase {
public:
    void CustomCreate() override;
    // `options` and `displayOptions` are of one length; a pick reports the option, not its text.
    void BuildView(std::vector<std::string> options, const std::vector<std::string>& displayOptions,
                   std::function<void(const std::string&)> onValueChanged);
    platform::ui::Dropdown* Control() const { return _textDropdown; }

private:
    platform::ui::Dropdown* _textDropdown = nullptr;
    std::vector<std::string> _options;
    std::function<void(const std::string&)> _onValueChanged;
};

class WidgetThrobber : public Ui::WidgetGameBase {
public:
    void BuildView() {}
};

} // namespace SystemUi
