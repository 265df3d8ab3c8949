/*
 * Sends log events to one UDP address as JSON. The constructor resolves the host once and keeps
 * the socket and the raw address; Emit filters by the shared level switch, renders the event and
 * sends it without waiting. A socket of -1 is the silent state: Emit then returns before any work.
 */
#include "AppSystems/Logging/LogServerSink.h"

#include <cstring>

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include "AppSystems/Logging/RollingFileLogSink.h"
#include "Json/Json.h"

namespace AppSystems {

LogServerSink::LogServerSink(std::shared_ptr<LoggingLevelSwitch> levelSwitch, const std::string& host, int port,
                             std::vector<platform::LogProperty> extraProperties)
    : _levelSwitch(std::move(levelSwitch)), _extra(std::move(extraProperties)) {
    if (host.empty() || port <= 0 || port > 65535) return;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) return;
    // Only the first resolved address is used. The socket is non-blocking so that logging can't
    // stall the caller.
    int s = socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, found->ai_protocol);
    if (s >= 0) {
        _socket = s;
        auto* bytes = reinterpret_cast<const unsigned char*>(found->ai_addr);
        // Copied because freeaddrinfo below releases the original; a byte vector holds an IPv4 or
        // IPv6 address alike.
        _address.assign(bytes, bytes + found->ai_addrlen);
    }
    freeaddrinfo(found);
}

LogServerSink::~LogServerSink() {
    if (_socket >= 0) close(_socket);
}

std::string LogServerSink::Render(const platform::LogEvent& e) const {
    platform::json::Json j = platform::json::Json::object();
    j["Level"] = RollingFileLogSink::LevelU3(e.Level);
    j["SourceContext"] = e.Context;
    j["MessageTemplate"] = e.Template;
    j["Message"] = e.Message;
    for (const auto& p : e.Properties) j["Properties"][p.Name] = p.Value;
    // Written after the event's own properties, so on an equal name the extra one wins.
    for (const auto& p : _extra) j["Properties"][p.Name] = p.Value;
    if (!e.Exception.empty()) {
        std::string trace;
        size_t start = 0;
        // Copies line by line up to the depth limit, with a newline only between lines: a six-line
        // trace keeps its first four, and a shorter one is kept whole.
        for (int line = 0; line < StackTraceDepth && start < e.Exception.size(); ++line) {
            size_t end = e.Exception.find('\n', start);
            if (end == std::string::npos) end = e.Exception.size();
            trace += (line ? "\n" : "") + e.Exception.substr(start, end - start);
            start = end + 1;
        }
        j["Exception"] = trace;
    }
    return j.dump();
}

void LogServerSink::Emit(const platform::LogEvent& e) {
    if (_socket < 0 || e.Level < _levelSwitch->MinimumLevel) return;
    std::string datagram = Render(e);
    // Fire and forget: a full socket buffer or an unreachable server drops the event.
    sendto(_socket, datagram.data(), datagram.size(), MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(_address.data()),
           static_cast<socklen_t>(_address.size()));
}

} // namespace AppSystems
