/*
 * Turns analytics parameter values into text, for the attribution backend and the debug line
 * alike. std::visit picks the overload for the type held, so a new variant alternative should get
 * its own overload here.
 */
#include "AppSystems/Analytics/AnalyticsEvent.h"

#include <fmt/format.h>

namespace AppSystems {

std::string AdsFailedActionName(AdsFailedAction action) {
    switch (action) {
    case AdsFailedAction::NotInited: return "NotInited";
    case AdsFailedAction::Load: return "Load";
    case AdsFailedAction::Display: return "Display";
    case AdsFailedAction::Canceled: return "Canceled";
    }
    // Reached only by a value outside the named cases, which comes out as its decimal number.
    return std::to_string(static_cast<int>(action));
}

std::string AnalyticsValueText(const AnalyticsValue& value) {
    struct Visitor {
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(double v) const { return fmt::format("{}", v); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(AdsFailedAction v) const { return AdsFailedActionName(v); }
    };
    return std::visit(Visitor{}, value);
}

} // namespace AppSystems
