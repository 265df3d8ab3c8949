/*
 * Sends each event to the backend if sending is enabled and a backend was supplied, then writes it
 * to the debug log either way. Send builds the event and DescribeEvent renders it as text.
 */
#include "AppSystems/Analytics/MultiSendAnalyticsManager.h"

namespace AppSystems {

MultiSendAnalyticsManager::MultiSendAnalyticsManager(bool sendAnalytics, std::shared_ptr<IAnalyticsBackend> attribution)
    : _sendAnalytics(sendAnalytics), _attribution(std::move(attribution)) {}

void MultiSendAnalyticsManager::InitAll() {
    if (_sendAnalytics && _attribution) _attribution->InitSdk();
}

void MultiSendAnalyticsManager::Send(const std::string& eventName, AnalyticsContent content) {
    AnalyticsEvent analyticsEvent(eventName, std::move(content));
    // Evaluated once so the log line agrees with what was done; a missing backend counts as
    // disabled too.
    const bool sent = _sendAnalytics && _attribution;
    if (sent) _attribution->SendEvent(analyticsEvent);
    // The line is the whole message: values must not be read as placeholders.
    _logger.Debug("{analyticsEvent}", DescribeEvent(analyticsEvent, sent));
}

std::string MultiSendAnalyticsManager::DescribeEvent(const AnalyticsEvent& analyticsEvent, bool sent) {
    std::string text = "Event " + analyticsEvent.Name();
    if (!sent) text += " (real event sending disabled in this build)";
    if (!analyticsEvent.Content().empty()) {
        text += " with content: \n";
        // A parameter "step" holding 3 becomes the line "step => 3".
        for (const auto& [key, value] : analyticsEvent.Content()) text += key + " => " + AnalyticsValueText(value) + "\n";
    }
    return text;
}

} // namespace AppSystems
