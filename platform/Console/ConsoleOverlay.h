#pragma once
// The in-window debug console: F1 opens and closes it; typed text goes to the command
// line, Return runs it, Tab takes the first suggestion. It draws on its own overlay
// canvas above the game's interface and shows the engine console's newest lines.
#include <string>
#include <vector>

#include "Scene/GameObject.h"

namespace platform::ui {
class Text;
}

namespace platform::console {

class ConsoleOverlay : public Component {
public:
    static constexpr int SortingOrder = 30000;
    static constexpr int VisibleLines = 16;

    bool isOpen() const { return _open; }
    void SetOpen(bool open);
    const std::string& line() const { return _line; }
    // Runs the typed line as Return does (tests and the headless line source share it).
    void Submit();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();
    void Fit();
    GameObject* _canvas = nullptr;
    std::vector<ui::Text*> _lines;
    ui::Text* _input = nullptr;
    ui::Text* _hints = nullptr;
    std::string _line;
    std::vector<std::string> _suggestions;
    std::size_t _shownLines = static_cast<std::size_t>(-1);
    bool _open = false;
    int _resizeListener = 0;
};

// Runs a typed line through the command registry and writes it and its outcome to
// the engine console; the outcome tells whether it ran.
bool RunConsoleLine(const std::string& line);

} // namespace platform::console
