#pragma once
// The error kinds the game raises. Each carries the exact message text; the kind
// tells callers (and tests) what went wrong the way the game's messages name it.
#include <stdexcept>
#include <string>

namespace platform {

// "general error": misuse or an impossible state.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    const std::string Message() const { return what(); }
};

#define DRAVOLT_EXCEPTION(Name)                                                       \
    class Name : public Exception {                                                   \
    public:                                                                           \
        explicit Name(const std::string& message) : Exception(message) {}            \
    }

DRAVOLT_EXCEPTION(InvalidOperationException);
DRAVOLT_EXCEPTION(NullReferenceException);
DRAVOLT_EXCEPTION(ArgumentException);
DRAVOLT_EXCEPTION(InvalidCastException);
DRAVOLT_EXCEPTION(NotSupportedException);
// A case the code does not serve (an unknown record kind).
DRAVOLT_EXCEPTION(NotImplementedException);
DRAVOLT_EXCEPTION(FormatException);
DRAVOLT_EXCEPTION(IOException);
// The missing-key error of a dictionary lookup.
DRAVOLT_EXCEPTION(KeyNotFoundException);
// A value that breaks a JSON reader's expectations (malformed text, wrong kind).
DRAVOLT_EXCEPTION(JsonException);

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(const std::string& message) : ArgumentException(message) {}
};
class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(const std::string& message) : ArgumentException(message) {}
};
class OperationCanceledException : public Exception {
public:
    explicit OperationCanceledException(const std::string& message = "The operation was canceled.")
        : Exception(message) {}
};

#undef DRAVOLT_EXCEPTION

} // namespace platform
