/*
 * Switches the device's sleep timeout between the system setting, put in place by Init and
 * restored by Uninit, and never sleeping, which SetLoading and UpdateSleepTimeout both request
 * whatever the loading flag says.
 */
#include "Core/Client/Tools/ScreenSleepTimeoutManager.h"

#include "Display/Screen.h"

namespace Core::Client {

void ScreenSleepTimeoutManager::Init() { platform::Screen::SetSleepTimeout(platform::SleepTimeout::SystemSetting); }

void ScreenSleepTimeoutManager::Uninit() {
    _loading = false;
    platform::Screen::SetSleepTimeout(platform::SleepTimeout::SystemSetting);
}

void ScreenSleepTimeoutManager::SetLoading(bool loading) {
    _loading = loading;
    platform::Screen::SetSleepTimeout(platform::SleepTimeout::NeverSleep);
}

void ScreenSleepTimeoutManager::UpdateSleepTimeout() {
    platform::Screen::SetSleepTimeout(platform::SleepTimeout::NeverSleep);
}

} // namespace Core::Client
