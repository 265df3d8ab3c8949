/*
 * Checks the text report about the device, first from a hand-filled DeviceInfo where the whole
 * text is known, then from the machine running the test, where only loose bounds and the shape of
 * the report can be checked.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "Helpers/SystemInfoUtils.h"

namespace {

// Compared as one string, so labels, order, the MB units and the final newline are all fixed. The
// graphics type is printed by its enumerator name.
TEST(SystemInfoUtils, ReportLinesInOrder) {
    platform::DeviceInfo info;
    info.deviceModel = "X1 (Maker)";
    info.deviceName = "host";
    info.operatingSystem = "Linux 6.1";
    info.processorType = "CPU 9000";
    info.processorCount = 8;
    info.systemMemorySize = 16000;
    info.graphicsDeviceType = platform::GraphicsDeviceType::OpenGLCore;
    info.graphicsDeviceName = "GPU";
    info.graphicsDeviceVendor = "Vendor";
    info.graphicsDeviceVersion = "OpenGL 3.3";
    info.graphicsMemorySize = 2048;
    info.maxCubemapSize = 8192;
    info.maxTextureSize = 16384;
    EXPECT_EQ(Helpers::SystemInfoUtils::GetSystemReport(info),
              "DeviceModel: X1 (Maker)\n"
              "DeviceName: host\n"
              "Operating System: Linux 6.1\n"
              "Processor Name: CPU 9000\n"
              "Processor Count: 8\n"
              "System Memory Size: 16000 MB\n"
              "Graphics Device Type: OpenGLCore\n"
              "Graphics Device Name: GPU\n"
              "Graphics Device Vendor: Vendor\n"
              "Graphics Device Version: OpenGL 3.3\n"
              "Graphics Memory Size: 2048 MB\n"
              "Graphics Max Cubemap Size: 8192\n"
              "Graphics Max Texture Size: 16384\n");
}

TEST(SystemInfoUtils, ThisDeviceWithoutGraphics) {
    // Real values differ between machines, hence lower bounds only.
    platform::DeviceInfo info = platform::SystemInfo::Current();
    EXPECT_GE(info.processorCount, 1);
    EXPECT_GT(info.systemMemorySize, 0);
    EXPECT_FALSE(info.deviceName.empty());
    EXPECT_EQ(info.graphicsDeviceType, platform::GraphicsDeviceType::Null);
    std::string report = Helpers::SystemInfoUtils::GetSystemReport();
    // One line per field, the same 13 as above, even with no graphics device to describe.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 13);
    EXPECT_NE(report.find("Graphics Device Type: Null\n"), std::string::npos);
}

} // namespace
