#pragma once
// Console commands from a stream of lines (standard input with `--console`): each frame
// it takes what has arrived, and once the ready condition holds it runs one line a
// frame, so a piped script can wait for the game before its first command.
#include <deque>
#include <functional>
#include <string>

#include "Scene/GameObject.h"

namespace platform::console {

class LineCommandSource : public Component {
public:
    // Reads the descriptor without blocking (standard input: 0).
    void SetDescriptor(int fd) { _fd = fd; }
    void SetReadyCondition(std::function<bool()> ready) { _ready = std::move(ready); }
    // Lines fed by code (tests), run like read ones.
    void Feed(const std::string& text);
    std::size_t pendingLines() const { return _pending.size(); }
    bool endOfInput() const { return _eof; }

    void Update() override;

private:
    void ReadAvailable();
    int _fd = -1;
    bool _eof = false;
    std::string _partial;
    std::deque<std::string> _pending;
    std::function<bool()> _ready;
};

} // namespace platform::console
