#pragma once
// Errors the platform logs outside the client's own handling (an error escaping a
// component callback) become one error of the error chain: the first such message is
// kept and reported on the next frame, unless another error was processed first.
#include <optional>
#include <string>

#include "Base/Exceptions.h"
#include "Core/Client/Coroutines/Routine.h"
#include "Core/Client/Managers/BaseManager.h"

namespace Core::Client {
class CoroutineManager;
class ErrorHandler;
} // namespace Core::Client

namespace AppSystems {

// Carries only the logged text (condition, line break, where it happened).
class UnhandledExceptionWrapperException : public platform::Exception {
public:
    using platform::Exception::Exception;
};

class UnhandledExceptionManager : public Core::Client::BaseManager {
public:
    UnhandledExceptionManager(Core::Client::CoroutineManager* coroutineManager, Core::Client::ErrorHandler* errorHandler);
    ~UnhandledExceptionManager() override;

    const std::optional<std::string>& StoredMessage() const { return _storedMessage; }

protected:
    void Init() override;
    void Uninit() override;

private:
    void OnLogMessage(const std::string& condition, const std::string& stackTrace, int type);
    Core::Client::Routine CheckStoredMessage();

    Core::Client::CoroutineManager* _coroutineManager;
    Core::Client::ErrorHandler* _errorHandler;
    std::optional<std::string> _storedMessage;
    int _logListener = 0;
};

} // namespace AppSystems
