#pragma once
// Logs each error ("{exceptionType} occured") and passes it on.
#include "Core/Client/ErrorsHandling/IExceptionProcessor.h"
#include "Log/Log.h"

namespace Core::Client {

class LogExceptionProcessor : public IExceptionProcessor {
public:
    LogExceptionProcessor();
    void ProcessException(std::exception_ptr error, ExceptionProcessedCallback finished) override;

private:
    platform::Logger _logger;
};

} // namespace Core::Client
