#pragma once
// Where every error that escapes game code ends: errors are taken one at a time, in
// the order reported, through the processors in ascending priority.
//   handler.RegisterProcessor(std::make_shared<LogExceptionProcessor>(), 1);
//   manager.OnError().Subscribe([&](const void*, std::exception_ptr e) { handler.Process(e); });
// A processor that raises is logged and counts as finished, so later errors are
// still taken up.
#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Base/Exceptions.h"
#include "Core/Client/ErrorsHandling/IExceptionProcessor.h"
#include "Core/Client/Events/GameEvent.h"
#include "Log/Log.h"

namespace Core::Client {

struct ExceptionEventArgs {
    std::exception_ptr Error;
};

// The handler's own failures.
class ErrorHandlerSystemException : public platform::Exception {
public:
    explicit ErrorHandlerSystemException(const std::string& message, std::exception_ptr inner = nullptr)
        : platform::Exception(message), InnerException(std::move(inner)) {}
    std::exception_ptr InnerException;
};

class ErrorHandler {
public:
    using ErroHandlingEventArgs = Core::Client::ErroHandlingEventArgs;

    ErrorHandler();
    ~ErrorHandler();
    ErrorHandler(const ErrorHandler&) = delete;
    ErrorHandler& operator=(const ErrorHandler&) = delete;

    // Raises ArgumentNullException "processor" for null, ArgumentException
    // "{type} already registered" for a processor registered before, and
    // ArgumentException for a priority in use. Without a priority: the count so far.
    void RegisterProcessor(std::shared_ptr<IExceptionProcessor> processor, std::optional<int> priority = {});

    template <class T>
    std::shared_ptr<T> GetProcessor() const {
        for (const auto& [priority, processor] : _processors)
            if (auto typed = std::dynamic_pointer_cast<T>(processor)) return typed;
        return nullptr;
    }

    // Queues the error and takes it up when idle; never raises.
    void Process(std::exception_ptr error);
    template <class E>
    void Process(const E& error) {
        Process(std::make_exception_ptr(error));
    }
    // Drops the waiting errors (not the one in process).
    void ClearQueue() { _processingQueue.clear(); }

    bool ExceptionsProcessed() const { return _exceptionsProcessed; }
    bool IsBusy() const { return static_cast<bool>(_exceptionInProcess); }
    size_t QueuedCount() const { return _processingQueue.size(); }
    GameEvent<const void*, const ExceptionEventArgs&>& OnErrorProcessStarted() { return _onStarted; }
    GameEvent<const void*, const ExceptionEventArgs&>& OnErrorProcessFinished() { return _onFinished; }

private:
    class ErrorProcessingGroup;

    void StartProcessing();
    void StartNext();
    void OnChainFinished();
    void LogCheckmate(std::exception_ptr caught) const;

    std::deque<std::exception_ptr> _processingQueue;
    std::map<int, std::shared_ptr<IExceptionProcessor>> _processors;
    std::shared_ptr<ErrorProcessingGroup> _processingGroup;
    std::exception_ptr _exceptionInProcess;
    bool _exceptionsProcessed = false;
    bool _starting = false;
    bool _startAgain = false;
    // The group walking the chain for the error in process.
    std::shared_ptr<ErrorProcessingGroup> _runningGroup;
    platform::Logger _logger;
    GameEvent<const void*, const ExceptionEventArgs&> _onStarted;
    GameEvent<const void*, const ExceptionEventArgs&> _onFinished;
};

} // namespace Core::Client
