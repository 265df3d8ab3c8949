/*
 * Builds a plain-text device report by appending items to one string in a fixed order. The
 * overload without arguments supplies the current device's data; the other reads only what it is
 * given, so a hand-filled DeviceInfo yields a repeatable report.
 */
#include "Helpers/SystemInfoUtils.h"

#include "Helpers/NumberExtensions.h"

namespace Helpers {

std::string SystemInfoUtils::GetSystemReport() { return GetSystemReport(platform::SystemInfo::Current()); }

std::string SystemInfoUtils::GetSystemReport(const platform::DeviceInfo& info) {
    std::string r;
    auto line = [&r](const char* label, const std::string& value) {
        r += label;
        r += value;
        r += '\n';
    };
    line("DeviceModel: ", info.deviceModel);
    line("DeviceName: ", info.deviceName);
    line("Operating System: ", info.operatingSystem);
    line("Processor Name: ", info.processorType);
    line("Processor Count: ", std::to_string(info.processorCount));
    line("System Memory Size: ", std::to_string(info.systemMemorySize) + " MB");
    // GetName has no value when the enum has no name list or the list lacks this value; the number
    // is printed then, so the line still identifies the device type.
    line("Graphics Device Type: ", EnumExtensions::GetName(info.graphicsDeviceType).value_or(
                                       std::to_string(static_cast<int>(info.graphicsDeviceType))));
    line("Graphics Device Name: ", info.graphicsDeviceName);
    line("Graphics Device Vendor: ", info.graphicsDeviceVendor);
    line("Graphics Device Version: ", info.graphicsDeviceVersion);
    line("Graphics Memory Size: ", std::to_string(info.graphicsMemorySize) + " MB");
    line("Graphics Max Cubemap Size: ", std::to_string(info.maxCubemapSize));
    line("Graphics Max Texture Size: ", std::to_string(info.maxTextureSize));
    return r;
}

} // namespace Helpers
