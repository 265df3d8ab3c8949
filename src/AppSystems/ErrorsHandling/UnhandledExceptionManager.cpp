/*
 * Hands exceptions logged by the platform to the error handler in two steps: the log listener only
 * stores the text, and a coroutine started in Init polls for it and passes it on. Listener and
 * coroutine both refer to this object, so Uninit removes the one and stops the other.
 */
#include "AppSystems/ErrorsHandling/UnhandledExceptionManager.h"

#include "App/Application.h"
#include "Core/Client/Coroutines/CoroutineManager.h"
#include "Core/Client/ErrorsHandling/ErrorHandler.h"

namespace AppSystems {

UnhandledExceptionManager::UnhandledExceptionManager(Core::Client::CoroutineManager* coroutineManager,
                                                     Core::Client::ErrorHandler* errorHandler)
    : _coroutineManager(coroutineManager), _errorHandler(errorHandler) {}

UnhandledExceptionManager::~UnhandledExceptionManager() {
    // Uninit sets the handle to 0, so this removes the listener only when Uninit has not run since
    // Init.
    if (_logListener) platform::Application::RemoveLogMessageListener(_logListener);
}

void UnhandledExceptionManager::Init() {
    _logListener = platform::Application::AddLogMessageListener(
        [this](const std::string& condition, const std::string& stackTrace, platform::LogType type) {
            OnLogMessage(condition, stackTrace, static_cast<int>(type));
        });
    _coroutineManager->StartCoroutine(this, CheckStoredMessage(), Core::Client::CoroutineOrder::Default);
}

void UnhandledExceptionManager::Uninit() {
    platform::Application::RemoveLogMessageListener(_logListener);
    _logListener = 0;
    _coroutineManager->StopAllCoroutinesForTarget(this);
}

void UnhandledExceptionManager::OnLogMessage(const std::string& condition, const std::string& stackTrace, int type) {
    if (type != static_cast<int>(platform::LogType::Exception)) return;
    if (_errorHandler->ExceptionsProcessed() || _storedMessage) return;
    _storedMessage = condition + "\n" + stackTrace;
}

Core::Client::Routine UnhandledExceptionManager::CheckStoredMessage() {
    while (true) {
        // The stored text is not cleared, so the loop stops passing it on only once
        // ExceptionsProcessed returns true.
        if (_storedMessage && !_errorHandler->ExceptionsProcessed())
            _errorHandler->Process(UnhandledExceptionWrapperException(*_storedMessage));
        co_yield nullptr;
    }
}

} // namespace AppSystems
