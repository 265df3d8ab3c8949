#pragma once
// The last link of the error chain: shows the system error dialog, whose one button
// restarts the client. It never reports completion, so later errors wait in the chain
// until the restart.
#include "Core/Client/ErrorsHandling/IExceptionProcessor.h"

namespace AppSystems {

class ISystemViews;
class LocalizationManager;

class UnknownExceptionProcessor : public Core::Client::IExceptionProcessor {
public:
    static constexpr int Priority = 30;

    UnknownExceptionProcessor(ISystemViews* viewBuilderManager, LocalizationManager* localizationManager)
        : _viewBuilderManager(viewBuilderManager), _localizationManager(localizationManager) {}

    void ProcessException(std::exception_ptr error, Core::Client::ExceptionProcessedCallback finished) override;

private:
    ISystemViews* _viewBuilderManager;
    LocalizationManager* _localizationManager;
};

} // namespace AppSystems
