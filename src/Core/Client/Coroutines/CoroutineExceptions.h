/*
 * Gives separate kinds of coroutine scheduler misuse their own exception types, so a catch can
 * tell them apart. The types derive from platform::Exception, which gets the message, and keep the
 * routine, wait or states involved as members where there are any.
 */
#pragma once
// The scheduler's own error kinds, each with the message the game defines.
#include <memory>
#include <string>

#include "Base/Exceptions.h"
#include "Base/YieldInstruction.h"
#include "Core/Client/Coroutines/ICoroutineProcessor.h"
#include "Core/Client/Coroutines/Routine.h"

namespace Core::Client {

// Thrown by CoroutineManager::StartCoroutine while the routine's Scheduled flag is set; the flag
// is cleared when the routine leaves the manager's list.
class DuplicateEnumeratorException : public platform::Exception {
public:
    explicit DuplicateEnumeratorException(Routine enumerator)
        : platform::Exception("Can't add same enumerator twice"), Enumerator(std::move(enumerator)) {}
    Routine Enumerator;
};

class YieldInstructionNotSupportedException : public platform::Exception {
public:
    // `replacement` is the qualified name of the wait to use instead, or empty.
    YieldInstructionNotSupportedException(std::shared_ptr<const platform::YieldInstruction> instruction,
                                          const std::string& replacement);
    // Shared ownership keeps the rejected wait readable for as long as the exception lives.
    std::shared_ptr<const platform::YieldInstruction> Instruction;
};

class UsingCoroutineProcessorInYieldingException : public platform::Exception {
public:
    UsingCoroutineProcessorInYieldingException()
        : platform::Exception(
              "You are not allow use IProcessor in yieldinig. Looks like you don't understand what you doing") {}
};

class CoroutineWrongStateException : public platform::Exception {
public:
    // The message is built from the parameters, since the base is constructed before From and To
    // are set.
    CoroutineWrongStateException(CoroutineState from, CoroutineState to)
        : platform::Exception(std::string("Can't change coroutine state from ") + CoroutineStateName(from) + " to " +
                              CoroutineStateName(to)),
          From(from), To(to) {}
    CoroutineState From;
    CoroutineState To;
};

} // namespace Core::Client
