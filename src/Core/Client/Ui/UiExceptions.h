#pragma once
// The interface's two failures. Nothing in the interface retries: these go to the caller.
#include <exception>
#include <string>

#include "Base/Exceptions.h"

namespace Core::Client::Ui {

class WidgetBase;

class UiSystemException : public platform::Exception {
public:
    explicit UiSystemException(const std::string& message, std::exception_ptr inner = nullptr)
        : platform::Exception(message), InnerException(std::move(inner)) {}
    std::exception_ptr InnerException;
};

// Names the owner and the child that misbehaved; the message reads as three lines.
class UiViewInitializeException : public platform::Exception {
public:
    UiViewInitializeException(const WidgetBase* owner, const WidgetBase* child, const std::string& message,
                              std::exception_ptr inner = nullptr);
    const WidgetBase* ViewOwner;
    const WidgetBase* ViewChild;
    std::exception_ptr InnerException;
};

} // namespace Core::Client::Ui
