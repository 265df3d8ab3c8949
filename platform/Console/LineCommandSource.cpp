/*
 * Splits a byte stream into console lines; text read from the descriptor and text fed by code go
 * through the same splitter into one queue.
 */
#include "Console/LineCommandSource.h"

#include <poll.h>
#include <unistd.h>

#include "Console/ConsoleOverlay.h"

namespace platform::console {

void LineCommandSource::Feed(const std::string& text) {
    _partial += text;
    std::size_t start = 0;
    for (std::size_t nl; (nl = _partial.find('\n', start)) != std::string::npos; start = nl + 1) {
        std::string line = _partial.substr(start, nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() != '#') _pending.push_back(std::move(line));
    }
    // Keeps the unfinished tail: "a\nb" queues "a" and holds "b" until its newline comes.
    _partial.erase(0, start);
}

void LineCommandSource::ReadAvailable() {
    if (_fd < 0 || _eof) return;
    char buffer[4096];
    for (int rounds = 0; rounds < 16; ++rounds) {
        pollfd p{_fd, POLLIN, 0};
        // A closed pipe may report only POLLHUP; read then returns 0, which marks the end of
        // input.
        if (poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP))) return;
        ssize_t n = read(_fd, buffer, sizeof buffer);
        if (n <= 0) {
            // The last line may lack its newline.
            _eof = true;
            if (!_partial.empty()) Feed("\n");
            return;
        }
        Feed(std::string(buffer, static_cast<std::size_t>(n)));
    }
}

void LineCommandSource::Update() {
    ReadAvailable();
    if (_pending.empty() || (_ready && !_ready())) return;
    std::string line = std::move(_pending.front());
    // Popped before it runs, so a command may itself feed more lines.
    _pending.pop_front();
    RunConsoleLine(line);
}

} // namespace platform::console
