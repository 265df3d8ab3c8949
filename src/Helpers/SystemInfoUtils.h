#pragma once
// The device report start-up logs: one "Label: value" line per item.
#include <string>

#include "App/SystemInfo.h"

namespace Helpers {

class SystemInfoUtils {
public:
    static std::string GetSystemReport();
    static std::string GetSystemReport(const platform::DeviceInfo& info);
};

} // namespace Helpers
