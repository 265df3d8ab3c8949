/*
 * Sends HTTP posts through one shared curl multi handle, without blocking. SendWebRequest sets up
 * an easy handle, enters it in the shared Running map and pumps once; after that a transfer moves
 * on only when Pump runs, as it does when an unfinished operation is asked whether it is done.
 * Pump finds the request of a completed handle through the map and calls Finish, which turns
 * curl's code and the HTTP status into a result. The map holds raw pointers, so Dispose, which the
 * destructor also calls, takes the request out. No lock guards this state, so calls must not
 * overlap between threads.
 */
#include "Net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <unordered_map>

#include "Base/Exceptions.h"

namespace platform::net {

namespace {

struct Client {
    CURLM* Multi = nullptr;
    // Does not own the requests; an entry lasts from a successful start until Pump sees the end or
    // Dispose drops it.
    std::unordered_map<CURL*, WebRequest*> Running;

    Client() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        Multi = curl_multi_init();
    }
    ~Client() {
        if (Multi) curl_multi_cleanup(Multi);
        curl_global_cleanup();
    }
};

Client& TheClient() {
    static Client client;
    return client;
}

// Holds the request weakly because the request keeps its operation in _operation; a strong pointer
// here would form a cycle that frees neither.
class RequestOperation final : public AsyncOperation {
public:
    explicit RequestOperation(std::weak_ptr<WebRequest> request) : _request(std::move(request)) {}
    bool IsDone() const override {
        auto request = _request.lock();
        // A request that is gone counts as done, so a routine waiting on it does not wait forever.
        if (!request) return true;
        if (!request->isDone()) WebRequest::Pump();
        return request->isDone();
    }

private:
    std::weak_ptr<WebRequest> _request;
};

std::string StatusText(long code) {
    switch (code) {
    case 400: return "HTTP/1.1 400 Bad Request";
    case 401: return "HTTP/1.1 401 Unauthorized";
    case 403: return "HTTP/1.1 403 Forbidden";
    case 404: return "HTTP/1.1 404 Not Found";
    case 500: return "HTTP/1.1 500 Internal Server Error";
    case 502: return "HTTP/1.1 502 Bad Gateway";
    case 503: return "HTTP/1.1 503 Service Unavailable";
    default: return "HTTP/1.1 " + std::to_string(code);
    }
}

} // namespace

std::shared_ptr<WebRequest> WebRequest::Post(std::string uri) { return std::shared_ptr<WebRequest>(new WebRequest(std::move(uri))); }

WebRequest::WebRequest(std::string uri) : _uri(std::move(uri)) {}

WebRequest::~WebRequest() { Dispose(); }

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    // A header must not smuggle another one in.
    auto bad = [](const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; };
    if (name.empty() || bad(name) || bad(value) || name.find(':') != std::string::npos)
        throw ArgumentException("Bad request header: " + name);
    for (auto& header : _headers)
        if (header.first == name) {
            header.second = value;
            return;
        }
    _headers.emplace_back(name, value);
}

// Curl may call this many times for one response, so each piece is appended. Returning a count
// other than the one offered would end the transfer with CURLE_WRITE_ERROR.
std::size_t WebRequest::OnData(char* data, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    request->_download.insert(request->_download.end(), data, data + size * count);
    return size * count;
}

AsyncOperationPtr WebRequest::SendWebRequest() {
    if (_operation) return _operation;
    _operation = std::make_shared<RequestOperation>(weak_from_this());
    _started = true;
    auto& client = TheClient();
    CURL* easy = curl_easy_init();
    if (!easy || !client.Multi) {
        // Finish accepts a null handle, so the caller gets an operation that is already done, with
        // ConnectionError as the result.
        _easy = easy;
        Finish(CURLE_FAILED_INIT);
        return _operation;
    }
    _easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, _uri.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // Curl keeps this pointer instead of copying the body, so _upload must stay unchanged while
    // the transfer runs. An empty body passes "" because a null pointer would make curl ask a read
    // callback for data.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, _upload.empty() ? "" : reinterpret_cast<const char*>(_upload.data()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_upload.size()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(_timeoutSeconds));
    curl_slist* list = nullptr;
    // Without this curl would wait for a "100 Continue" before larger bodies.
    list = curl_slist_append(list, "Expect:");
    for (const auto& [name, value] : _headers) list = curl_slist_append(list, (name + ": " + value).c_str());
    // Curl does not copy the list either; it is kept here until Dispose frees it.
    _headerList = list;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    if (curl_multi_add_handle(client.Multi, easy) != CURLM_OK) {
        Finish(CURLE_FAILED_INIT);
        return _operation;
    }
    // Must come before Pump, which looks handles up in this map.
    client.Running[easy] = this;
    Pump();
    return _operation;
}

bool WebRequest::isDone() const { return _finished; }

void WebRequest::Finish(int curlCode) {
    _finished = true;
    long status = 0;
    if (_easy) curl_easy_getinfo(static_cast<CURL*>(_easy), CURLINFO_RESPONSE_CODE, &status);
    _responseCode = status;
    auto code = static_cast<CURLcode>(curlCode);
    if (code == CURLE_OK) {
        // Redirects are not followed, so a 302 ends as Success with responseCode 302, while a 404
        // becomes ProtocolError.
        if (status >= 400) {
            _result = Result::ProtocolError;
            _error = StatusText(status);
        } else {
            _result = Result::Success;
        }
    } else if (code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING) {
        _result = Result::DataProcessingError;
        _error = curl_easy_strerror(code);
    } else {
        _result = Result::ConnectionError;
        _error = curl_easy_strerror(code);
    }
}

void WebRequest::Pump() {
    auto& client = TheClient();
    if (!client.Multi || client.Running.empty()) return;
    int running = 0;
    curl_multi_perform(client.Multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(client.Multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Both values are copied out first because removing the handle invalidates the message.
        CURL* easy = message->easy_handle;
        CURLcode code = message->data.result;
        auto it = client.Running.find(easy);
        curl_multi_remove_handle(client.Multi, easy);
        if (it == client.Running.end()) continue;
        WebRequest* request = it->second;
        client.Running.erase(it);
        request->Finish(code);
    }
}

void WebRequest::Dispose() {
    if (_easy) {
        auto& client = TheClient();
        auto* easy = static_cast<CURL*>(_easy);
        // Only a transfer still in the map is removed from the multi handle; Pump has already
        // removed the completed ones. This has to precede the cleanup of the easy handle.
        if (client.Running.erase(easy) && client.Multi) curl_multi_remove_handle(client.Multi, easy);
        if (!_finished) {
            _finished = true;
            _result = Result::ConnectionError;
            _error = "Request aborted";
        }
        curl_easy_cleanup(easy);
        _easy = nullptr;
    }
    if (_headerList) {
        curl_slist_free_all(static_cast<curl_slist*>(_headerList));
        _headerList = nullptr;
    }
}

} // namespace platform::net
