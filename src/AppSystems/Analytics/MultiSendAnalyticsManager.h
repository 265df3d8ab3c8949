#pragma once
// Hands each event to the attribution backend when sending is on, and always logs it.
#include <memory>
#include <string>

#include "AppSystems/Analytics/AnalyticsEvent.h"
#include "AppSystems/Analytics/AttributionAnalyticsManager.h"
#include "Core/Client/Managers/BaseManager.h"
#include "Log/Log.h"

namespace AppSystems {

class MultiSendAnalyticsManager : public Core::Client::BaseManager {
public:
    MultiSendAnalyticsManager(bool sendAnalytics, std::shared_ptr<IAnalyticsBackend> attribution);

    void InitAll();
    void Send(const std::string& eventName, AnalyticsContent content);

    // The debug line of one event, as logged.
    static std::string DescribeEvent(const AnalyticsEvent& analyticsEvent, bool sent);

protected:
    void Init() override {}
    void Uninit() override {}

private:
    platform::Logger _logger = platform::Log::ForContext("MultiSendAnalyticsManager");
    bool _sendAnalytics;
    std::shared_ptr<IAnalyticsBackend> _attribution;
};

} // namespace AppSystems
