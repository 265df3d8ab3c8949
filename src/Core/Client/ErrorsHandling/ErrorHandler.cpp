#include "Core/Client/ErrorsHandling/ErrorHandler.h"

#include <vector>

#include "Base/TypeName.h"

namespace Core::Client {

// Walks the chain for one error. Each processor gets a callback of its own that
// counts once, so a late, repeated or stale call cannot skip a processor.
class ErrorHandler::ErrorProcessingGroup : public std::enable_shared_from_this<ErrorProcessingGroup> {
public:
    ErrorProcessingGroup(ErrorHandler& handler, const std::map<int, std::shared_ptr<IExceptionProcessor>>& processors)
        : _handler(handler) {
        for (const auto& [priority, processor] : processors) _processors.push_back(processor);
    }

    void Process(std::exception_ptr error) {
        _exception = std::move(error);
        _processorsLeft = _processors.size();
        ++_run;
        _step = 0;
        Continue(_run, 0, ErroHandlingEventArgs::Empty);
    }

private:
    void Continue(std::uint64_t run, std::size_t step, const ErroHandlingEventArgs& args) {
        if (run != _run || step != _step) return;
        auto keep = shared_from_this(); // the chain may move on to a new group below
        ++_step;
        if (_processorsLeft == 0 || args.Interrupt) {
            _handler.OnChainFinished();
            return;
        }
        --_processorsLeft;
        std::shared_ptr<IExceptionProcessor> processor = _processors[_processors.size() - _processorsLeft - 1];
        std::size_t mine = _step;
        // Weak: a processor that never finishes (the error dialog) must not keep the
        // chain alive past the handler.
        std::weak_ptr<ErrorProcessingGroup> self = weak_from_this();
        try {
            processor->ProcessException(_exception, [self, run, mine](const void*, const ErroHandlingEventArgs& a) {
                if (auto group = self.lock()) group->Continue(run, mine, a);
            });
        } catch (...) {
            _handler.LogCheckmate(std::current_exception());
            // Failed before finishing: the rest of the chain still gets the error.
            Continue(run, mine, ErroHandlingEventArgs::Empty);
        }
    }

    ErrorHandler& _handler;
    std::vector<std::shared_ptr<IExceptionProcessor>> _processors;
    std::exception_ptr _exception;
    std::size_t _processorsLeft = 0;
    std::uint64_t _run = 0;
    std::size_t _step = 0;
};

ErrorHandler::ErrorHandler() : _logger(platform::Log::ForContext<ErrorHandler>()) {}

ErrorHandler::~ErrorHandler() = default;

void ErrorHandler::RegisterProcessor(std::shared_ptr<IExceptionProcessor> processor, std::optional<int> priority) {
    if (!processor) throw platform::ArgumentNullException("processor");
    for (const auto& [p, registered] : _processors)
        if (registered == processor)
            throw platform::ArgumentException(platform::QualifiedTypeNameOf(*processor) + " already registered");
    int key = priority ? *priority : static_cast<int>(_processors.size());
    if (_processors.count(key)) throw platform::ArgumentException("An item with the same key has already been added.");
    _processors.emplace(key, std::move(processor));
    _processingGroup = std::make_shared<ErrorProcessingGroup>(*this, _processors);
}

void ErrorHandler::Process(std::exception_ptr error) {
    _exceptionsProcessed = true;
    _processingQueue.push_back(std::move(error));
    try {
        StartProcessing();
    } catch (...) {
        LogCheckmate(std::current_exception());
    }
}

void ErrorHandler::StartProcessing() {
    // Errors finished at once are taken up here in turn rather than one level deeper each.
    if (_starting) {
        _startAgain = true;
        return;
    }
    _starting = true;
    try {
        do {
            _startAgain = false;
            StartNext();
        } while (_startAgain);
    } catch (...) {
        _starting = false;
        throw;
    }
    _starting = false;
}

void ErrorHandler::StartNext() {
    if (_exceptionInProcess || _processingQueue.empty() || !_processingGroup) return;
    _exceptionInProcess = _processingQueue.front();
    _processingQueue.pop_front();
    if (_onStarted.HasSubscribers()) {
        try {
            _onStarted.Invoke(this, ExceptionEventArgs{_exceptionInProcess});
        } catch (...) {
            LogCheckmate(std::current_exception());
        }
    }
    // A registration may replace the current group meanwhile; this error keeps its own.
    _runningGroup = _processingGroup;
    std::shared_ptr<ErrorProcessingGroup> group = _runningGroup; // outlives a swap below
    group->Process(_exceptionInProcess);
}

void ErrorHandler::OnChainFinished() {
    if (_onFinished.HasSubscribers()) {
        try {
            _onFinished.Invoke(this, ExceptionEventArgs{_exceptionInProcess});
        } catch (...) {
            LogCheckmate(std::current_exception());
        }
    }
    _exceptionInProcess = nullptr;
    // Not released here: the group may still be on the stack below this call.
    StartProcessing();
}

void ErrorHandler::LogCheckmate(std::exception_ptr caught) const {
    static constexpr const char* message = "Checkmate Situation - exception during processing exception";
    try {
        std::rethrow_exception(caught);
    } catch (const std::exception& e) {
        _logger.Error(e, message);
    } catch (...) {
        _logger.Error(message);
    }
}

} // namespace Core::Client
