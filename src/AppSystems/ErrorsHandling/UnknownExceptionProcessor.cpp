#include "AppSystems/ErrorsHandling/UnknownExceptionProcessor.h"

#include <exception>

#include "AppSystems/Loader/SystemViews.h"
#include "AppSystems/Localization/LocalizationManager.h"
#include "AppSystems/SystemState/GameRestarter.h"

namespace AppSystems {

void UnknownExceptionProcessor::ProcessException(std::exception_ptr, Core::Client::ExceptionProcessedCallback) {
    // The player reads a generic text in their language; what went wrong (paths, ids, the
    // code's own words) stays in the log, written by the log processor before this one.
    _viewBuilderManager->ShowSystemError(_localizationManager->GetLabel("System_UnknownError_Title"),
                                         _localizationManager->GetLabel("System_UnknownError_Message"),
                                         _localizationManager->GetLabel("System_Restart_Button"),
                                         [] { GameRestarter::Restart(GameRestartReason::UnknownException); });
}

} // namespace AppSystems
