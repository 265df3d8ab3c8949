#pragma once
// One analytics event: a name and its parameters in the order they were added.
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "AppSystems/AdManager/AdsFailedAction.h"

namespace AppSystems {

using AnalyticsValue = std::variant<int, double, std::string, AdsFailedAction>;
using AnalyticsContent = std::vector<std::pair<std::string, AnalyticsValue>>;

// Integers in decimal, doubles in their shortest exact form, reasons by name.
std::string AnalyticsValueText(const AnalyticsValue& value);

class AnalyticsEvent {
public:
    explicit AnalyticsEvent(std::string name) : _name(std::move(name)) {}
    AnalyticsEvent(std::string name, AnalyticsContent content) : _name(std::move(name)), _content(std::move(content)) {}

    const std::string& Name() const { return _name; }
    const AnalyticsContent& Content() const { return _content; }

private:
    std::string _name;
    AnalyticsContent _content;
};

class IAnalyticsBackend {
public:
    virtual ~IAnalyticsBackend() = default;
    virtual void SendEvent(const AnalyticsEvent& analyticsEvent) = 0;
    virtual void InitSdk() = 0;
};

} // namespace AppSystems
