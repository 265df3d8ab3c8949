#pragma once
// One link of the error chain. It must call `finished` exactly once, now or later
// (a dialog answered by the player); Interrupt set ends the chain after it.
#include <exception>
#include <functional>

namespace Core::Client {

struct ErroHandlingEventArgs {
    bool Interrupt = false;
    static const ErroHandlingEventArgs Empty;
};
inline const ErroHandlingEventArgs ErroHandlingEventArgs::Empty{};

// (sender, arguments)
using ExceptionProcessedCallback = std::function<void(const void*, const ErroHandlingEventArgs&)>;

class IExceptionProcessor {
public:
    virtual ~IExceptionProcessor() = default;
    virtual void ProcessException(std::exception_ptr error, ExceptionProcessedCallback finished) = 0;
};

} // namespace Core::Client
