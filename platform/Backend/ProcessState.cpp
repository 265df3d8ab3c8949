/*
 * Runs the resets in a fixed order: the registered ones while the platform's own state still
 * stands, and logging after all the others.
 */
#include "Backend/ProcessState.h"

#include "Backend/FrameLoop.h"
#include "Assets/Assets.h"
#include "Scene/Templates.h"
#include "Display/FrameCapture.h"
#include "Log/Log.h"
#include "Sdk/SdkServices.h"
#include "Storage/DevicePreferences.h"

namespace platform {

void ProcessState::Reset() {
    ProcessResets::RunAll();
    FrameLoop::Reset();
    FrameCapture::Reset();
    sdk::SdkServices::Reset();
    Assets::Reset();
    Templates::Reset();
    DevicePreferences::Close();
    Log::Reset();
}

} // namespace platform
