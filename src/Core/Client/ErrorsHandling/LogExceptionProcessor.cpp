/*
 * Rethrows the stored error to learn its type, logs it and reports completion before returning, so
 * the chain moves on within the same call.
 */
#include "Core/Client/ErrorsHandling/LogExceptionProcessor.h"

#include "Base/TypeName.h"

namespace Core::Client {

LogExceptionProcessor::LogExceptionProcessor() : _logger(platform::Log::ForContext<LogExceptionProcessor>()) {}

void LogExceptionProcessor::ProcessException(std::exception_ptr error, ExceptionProcessedCallback finished) {
    try {
        // Rethrowing a null pointer is undefined, so a null error logs nothing and goes straight
        // to the callback.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        _logger.Error(e, "{exceptionType} occured", platform::ShortTypeNameOf(e));
    } catch (...) {
        _logger.Error("{exceptionType} occured", std::string("Exception"));
    }
    finished(this, ErroHandlingEventArgs::Empty);
}

} // namespace Core::Client
