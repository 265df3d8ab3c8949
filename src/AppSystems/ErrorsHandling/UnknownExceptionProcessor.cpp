#include "AppSystems/ErrorsHandling/UnknownExceptionProcessor.h"

#include <exception>
#include <string>

#include "AppSystems/Loader/SystemViews.h"
#include "AppSystems/Localization/LocalizationManager.h"
#include "AppSystems/SystemState/GameRestarter.h"

namespace AppSystems {

void UnknownExceptionProcessor::ProcessException(std::exception_ptr error, Core::Client::ExceptionProcessedCallback) {
    std::string message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "Unknown error";
    }
    _viewBuilderManager->ShowSystemError(_localizationManager->GetLabel("System_UnknownError_Title"), message,
                                         _localizationManager->GetLabel("System_Restart_Button"),
                                         [] { GameRestarter::Restart(GameRestartReason::UnknownException); });
}

} // namespace AppSystems
