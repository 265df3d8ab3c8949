/*
 * Builds the console's interface and turns key input into command lines. Awake creates a hidden
 * canvas with rows for the log, the typed line and the hints; the other methods rely on those
 * objects, so it has to run first. While the console is open, Update edits _line, and Submit hands
 * it to RunConsoleLine, which executes it through the command registry. Refresh then copies the
 * log, the line and fresh suggestions into the text objects. Tab completes from the list that the
 * last Refresh stored.
 */
#include "Console/ConsoleOverlay.h"

#include "App/Input.h"
#include "Console/CommandRegistry.h"
#include "Console/DebugLog.h"
#include "Display/Screen.h"
#include "Scene/Layers.h"
#include "Gui/Canvas.h"
#include "Gui/Graphic.h"
#include "Gui/RectTransform.h"

namespace platform::console {

namespace {

// The layout sizes here are canvas units on a screen 1920 units high, so the panel takes 0.46 *
// 1920 = 883.2 of them.
constexpr float ReferenceHeight = 1920.0f;
constexpr float PanelHeightShare = 0.46f;
constexpr float Padding = 28.0f;
constexpr float LineSize = 30.0f;

ui::Text* AddText(GameObject* parent, const char* name, float size, glm::vec4 colour, ui::TextAlignment alignment) {
    auto go = GameObject::Create(name, &parent->transform());
    go->SetLayer(Layers::UI);
    go->AddComponent<ui::RectTransform>();
    auto* text = go->AddComponent<ui::Text>();
    text->SetFontSize(size);
    text->SetColor(colour);
    text->SetAlignment(alignment);
    text->SetRichText(false);
    text->SetWordWrap(false);
    return text;
}

// Removes one whole code point. Continuation bytes have the form 10xxxxxx, so bytes are dropped
// until one that is not of that form has gone: for the pair C3 A9, A9 is removed first, then C3
// ends the loop.
void PopUtf8(std::string& text) {
    while (!text.empty()) {
        unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

} // namespace

bool RunConsoleLine(const std::string& line) {
    // The line is echoed before it runs, so whatever the command logs appears below it.
    ConsoleLog::Write(LogType::Log, "> " + line);
    auto result = CommandRegistry::Instance().Execute(line);
    if (!result.Ok) ConsoleLog::Write(LogType::Error, result.Message);
    return result.Ok;
}

void ConsoleOverlay::Awake() {
    // The canvas is a child object, so hiding it leaves this component's own object active and
    // Update can still see F1.
    auto canvas = GameObject::Create("ConsoleCanvas", &gameObject().transform());
    canvas->SetLayer(Layers::UI);
    canvas->AddComponent<ui::RectTransform>();
    auto* c = canvas->AddComponent<ui::Canvas>();
    c->SetSortingOrder(SortingOrder);
    _canvas = canvas.get();

    // A dark sheet over the top of the screen: the game stays visible below it.
    auto panel = GameObject::Create("Panel", &canvas->transform());
    panel->SetLayer(Layers::UI);
    auto* panelRect = panel->AddComponent<ui::RectTransform>();
    // The anchors span from 0.54 of the height to the top, and the zero offsets make the panel
    // fill exactly that band.
    panelRect->SetAnchors({0.0f, 1.0f - PanelHeightShare}, {1.0f, 1.0f});
    panelRect->SetOffsetMin({0.0f, 0.0f});
    panelRect->SetOffsetMax({0.0f, 0.0f});
    panel->AddComponent<ui::Image>()->SetColor(glm::vec4(0x10 / 255.0f, 0x15 / 255.0f, 0x22 / 255.0f, 0.9f));

    // One text per line, coloured by its kind; typed text is never read as markup.
    const float lineHeight = LineSize * 1.2f;
    for (int i = 0; i < VisibleLines; ++i) {
        auto* line = AddText(panel.get(), "Line", LineSize, glm::vec4(1.0f), ui::TextAlignment::BottomLeft);
        auto* rect = line->gameObject().GetComponent<ui::RectTransform>();
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        rect->SetPivot({0.0f, 0.0f});
        // Rows are 30 * 1.2 = 36 units high and row 0 is the topmost. Row 15 starts at 28 + 2.4 *
        // 36 = 114.4, just above the input row, which ends at 100; row 0 starts at 28 + 17.4 * 36
        // = 654.4.
        float bottom = Padding + (2.4f + static_cast<float>(VisibleLines - 1 - i)) * lineHeight;
        rect->SetOffsetMin({Padding, bottom});
        rect->SetOffsetMax({-Padding, bottom + lineHeight});
        _lines.push_back(line);
    }

    _input = AddText(panel.get(), "Input", LineSize, glm::vec4(0xFF / 255.0f, 0xC5 / 255.0f, 0x3D / 255.0f, 1.0f),
                     ui::TextAlignment::BottomLeft);
    auto* inRect = _input->gameObject().GetComponent<ui::RectTransform>();
    inRect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    inRect->SetPivot({0.0f, 0.0f});
    inRect->SetOffsetMin({Padding, Padding + LineSize * 1.2f});
    inRect->SetOffsetMax({-Padding, Padding + 2.0f * LineSize * 1.2f});

    _hints = AddText(panel.get(), "Suggestions", LineSize, glm::vec4(0xB9 / 255.0f, 0xBE / 255.0f, 0xC7 / 255.0f, 1.0f),
                     ui::TextAlignment::BottomLeft);
    auto* hintRect = _hints->gameObject().GetComponent<ui::RectTransform>();
    hintRect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    hintRect->SetPivot({0.0f, 0.0f});
    hintRect->SetOffsetMin({Padding, Padding});
    hintRect->SetOffsetMax({-Padding, Padding + LineSize * 1.2f});

    // The callback captures this, so OnDestroy has to remove the listener.
    _resizeListener = Screen::AddResizeListener([this](int, int) { Fit(); });
    Fit();
    // Matches the initial _open == false; SetOpen returns early on an equal state and would not
    // hide the canvas itself.
    _canvas->SetActive(false);
}

void ConsoleOverlay::OnDestroy() {
    if (_resizeListener) Screen::RemoveResizeListener(_resizeListener);
    _resizeListener = 0;
    // Text input was switched on by SetOpen, so a console destroyed while open has to switch it
    // off.
    if (_open) Input::SetTextInputActive(false);
}

void ConsoleOverlay::Fit() {
    // Sized in reference units like the game's interface, at any window size.
    float scale = static_cast<float>(Screen::height()) / ReferenceHeight;
    auto* canvas = _canvas->GetComponent<ui::Canvas>();
    canvas->SetScaleFactor(scale > 0.0f ? scale : 1.0f);
}

void ConsoleOverlay::SetOpen(bool open) {
    if (_open == open) return;
    _open = open;
    _canvas->SetActive(open);
    Input::SetTextInputActive(open);
    _shownLines = static_cast<std::size_t>(-1);
    if (open) Refresh();
}

void ConsoleOverlay::Submit() {
    std::string line = std::move(_line);
    // Moving from _line leaves its value unspecified, so it is emptied explicitly.
    _line.clear();
    if (!line.empty()) RunConsoleLine(line);
    Refresh();
}

void ConsoleOverlay::Update() {
    if (Input::GetKeyDown(KeyCode::F1)) SetOpen(!_open);
    if (!_open) return;
    bool changed = false;
    for (char ch : Input::inputString()) {
        // The text event carries what was typed; F1's own character never arrives.
        if (ch == '\n' || ch == '\r') continue;
        _line.push_back(ch);
        changed = true;
    }
    if (Input::GetKeyDown(KeyCode::Backspace) && !_line.empty()) {
        PopUtf8(_line);
        changed = true;
    }
    if (Input::GetKeyDown(KeyCode::Tab) && !_suggestions.empty()) {
        bool endsInBlank = false;
        auto words = CommandRegistry::Split(_line, &endsInBlank);
        // The unfinished last word is dropped because the suggestion replaces it; after a blank
        // there is none, and the suggestion is appended. "AddCurrency Ha" with the suggestion
        // "Hard" becomes "AddCurrency Hard ".
        if (!endsInBlank && !words.empty()) words.pop_back();
        std::string completed;
        // Split removed the quotes, so words with a space get them back; otherwise the next Split
        // would break them apart.
        for (const auto& word : words) completed += (word.find(' ') != std::string::npos ? "\"" + word + "\"" : word) + " ";
        const std::string& pick = _suggestions.front();
        completed += pick.find(' ') != std::string::npos ? "\"" + pick + "\"" : pick;
        // The trailing blank ends the word, so the next suggestions are for the following
        // argument.
        _line = completed + " ";
        changed = true;
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        Submit();
        // Submit has already refreshed the display.
        return;
    }
    if (changed || _shownLines != ConsoleLog::Lines().size()) Refresh();
}

void ConsoleOverlay::Refresh() {
    const auto& lines = ConsoleLog::Lines();
    _shownLines = lines.size();
    std::size_t first = lines.size() > static_cast<std::size_t>(VisibleLines) ? lines.size() - VisibleLines : 0;
    std::size_t shown = lines.size() - first;
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        // The newest line sits at the bottom.
        std::size_t slot = _lines.size() - shown;
        if (i < slot) {
            _lines[i]->SetText(std::string());
            continue;
        }
        const auto& l = lines[first + (i - slot)];
        _lines[i]->SetColor(l.Type == LogType::Log       ? glm::vec4(1.0f)
                            : l.Type == LogType::Warning ? glm::vec4(1.0f, 0xC5 / 255.0f, 0x3D / 255.0f, 1.0f)
                                                         : glm::vec4(0xE5 / 255.0f, 0x53 / 255.0f, 0x3D / 255.0f, 1.0f));
        _lines[i]->SetText(l.Text);
    }
    _input->SetText("> " + _line + "_");
    _suggestions = CommandRegistry::Instance().Suggest(_line);
    std::string hints;
    // Only the first eight suggestions are drawn, but _suggestions keeps the full list.
    for (std::size_t i = 0; i < _suggestions.size() && i < 8; ++i) hints += (i ? "   " : "") + _suggestions[i];
    if (_suggestions.size() > 8) hints += "   ...";
    _hints->SetText(hints);
}

} // namespace platform::console
