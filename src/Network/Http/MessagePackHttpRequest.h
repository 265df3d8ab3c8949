#pragma once
// A request whose body and answer are MessagePack (with the HTTP layer's options:
// LZ4 block arrays, untrusted-data limits). Request and response types are records
// with field lists; they travel as maps keyed by member name.
#include <string>
#include <utility>

#include "Console/DebugLog.h"
#include "Json/Json.h"
#include "Net/MessagePack.h"
#include "Network/Http/HttpRequest.h"

namespace Network::Http {

// The HTTP layer's serializer: compressed blocks, and replies treated as untrusted.
const platform::net::MessagePackOptions& MessagePackHttpOptions();

template <class TRequest, class TResponse>
class MessagePackHttpRequest {
public:
    static constexpr const char* ContentType = "application/x-msgpack";

    explicit MessagePackHttpRequest(std::string uri) : _uri(std::move(uri)), _httpRequest(_uri, ContentType) {}

    Core::Client::Routine Execute(TRequest request) {
        auto bytes = platform::net::ToMessagePack(platform::json::ToJson(request), MessagePackHttpOptions());
        co_yield _httpRequest.Execute(std::move(bytes));
        if (!_httpRequest.Success()) {
            platform::Debug::LogWarning("Unable to request " + _uri + " response: error " + _httpRequest.ResponseError +
                                        " with code " + std::to_string(_httpRequest.ResponseCode));
            co_return;
        }
        // A reply that does not decode leaves Response as it was, like a failed request.
        try {
            Response = platform::json::FromJson<TResponse>(platform::net::FromMessagePack(_httpRequest.ResponseData, MessagePackHttpOptions()));
        } catch (const std::exception& e) {
            platform::Debug::LogWarning("Unable to read " + _uri + " response: " + e.what());
        }
    }

    void Dispose() { _httpRequest.Dispose(); }
    HttpRequest& Http() { return _httpRequest; }
    const std::string& Uri() const { return _uri; }

    TResponse Response{};

private:
    std::string _uri;
    HttpRequest _httpRequest;
};

} // namespace Network::Http
