#pragma once
// One binary POST to a game server over the platform's HTTP client. No feature calls
// it yet: the game runs without a server, and this stands ready for one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Client/Coroutines/Routine.h"

namespace platform::net {
class WebRequest;
}

namespace Network::Http {

class HttpRequest {
public:
    HttpRequest(const std::string& uri, const std::string& contentType);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Sends the body (or none), waits for the answer and keeps it. The object must
    // outlive the routine.
    Core::Client::Routine Execute(std::optional<std::vector<std::uint8_t>> body);
    void Dispose();

    // The client's own transfer limit (seconds, 0: none); this layer adds none.
    void SetTimeout(int seconds);

    std::int64_t ResponseCode = 0;
    std::string ResponseError;
    std::string ResponseText;
    std::vector<std::uint8_t> ResponseData;
    bool Success() const { return ResponseCode == 200; }

private:
    std::shared_ptr<platform::net::WebRequest> _request;
};

} // namespace Network::Http
