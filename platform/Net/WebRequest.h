#pragma once
// The platform's HTTP client (libcurl). A request is sent without blocking; routines
// wait on the operation SendWebRequest returns, and every check of it lets the
// transfers progress. Only http and https are spoken; redirects are not followed.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Assets/AsyncOperation.h"

namespace platform::net {

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    static std::shared_ptr<WebRequest> Post(std::string uri);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& uri() const { return _uri; }
    void SetRequestHeader(const std::string& name, const std::string& value);
    void SetUploadData(std::vector<std::uint8_t> data) { _upload = std::move(data); }
    // Whole seconds for the transfer; 0 waits as long as it takes.
    int timeout() const { return _timeoutSeconds; }
    void SetTimeout(int seconds) { _timeoutSeconds = seconds < 0 ? 0 : seconds; }

    // Starts the transfer (once); the operation is done when it finished or failed.
    AsyncOperationPtr SendWebRequest();
    bool isDone() const;
    Result result() const { return _result; }
    std::int64_t responseCode() const { return _responseCode; }
    // What went wrong, for any result but Success.
    const std::string& error() const { return _error; }
    const std::vector<std::uint8_t>& downloadedData() const { return _download; }
    std::string downloadedText() const { return std::string(_download.begin(), _download.end()); }

    // Stops a running transfer and frees the client's handle; the request stays readable.
    void Dispose();

    // Lets every running transfer progress; operations call it when asked.
    static void Pump();

private:
    explicit WebRequest(std::string uri);
    void Finish(int curlCode);
    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* self);

    std::string _uri;
    std::vector<std::pair<std::string, std::string>> _headers;
    std::vector<std::uint8_t> _upload;
    std::vector<std::uint8_t> _download;
    int _timeoutSeconds = 0;
    void* _easy = nullptr;
    void* _headerList = nullptr;
    bool _started = false;
    bool _finished = false;
    Result _result = Result::InProgress;
    std::int64_t _responseCode = 0;
    std::string _error;
    AsyncOperationPtr _operation;
};

} // namespace platform::net
