/*
 * Wraps a single POST whose outcome ends up in public fields. Set the timeout first, run Execute
 * to its end, then read the fields; after Dispose, Execute and SetTimeout do nothing.
 */
#include "Network/Http/HttpRequest.h"

#include "Net/WebRequest.h"

namespace Network::Http {

using platform::net::WebRequest;

HttpRequest::HttpRequest(const std::string& uri, const std::string& contentType) : _request(WebRequest::Post(uri)) {
    _request->SetRequestHeader("Content-Type", contentType);
}

HttpRequest::~HttpRequest() { Dispose(); }

void HttpRequest::SetTimeout(int seconds) {
    if (_request) _request->SetTimeout(seconds);
}

Core::Client::Routine HttpRequest::Execute(std::optional<std::vector<std::uint8_t>> body) {
    if (!_request) co_return;
    if (body) _request->SetUploadData(std::move(*body));
    // The routine pauses here until resumed, and _request must still be held then, because the
    // following lines read the outcome from it.
    co_yield _request->SendWebRequest();
    ResponseCode = _request->responseCode();
    switch (_request->result()) {
    case WebRequest::Result::ConnectionError:
    case WebRequest::Result::ProtocolError:
    case WebRequest::Result::DataProcessingError: ResponseError = _request->error(); break;
    case WebRequest::Result::InProgress:
    case WebRequest::Result::Success:
        ResponseText = _request->downloadedText();
        ResponseData = _request->downloadedData();
        break;
    }
}

// Dropping the pointer makes a repeated call harmless, as when the destructor follows an explicit
// Dispose.
void HttpRequest::Dispose() {
    if (_request) _request->Dispose();
    _request.reset();
}

} // namespace Network::Http
