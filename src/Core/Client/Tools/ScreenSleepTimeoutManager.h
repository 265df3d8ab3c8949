#pragma once
// Keeps the display awake from the first loading screen on.
#include "Core/Client/Managers/BaseManager.h"

namespace Core::Client {

class ScreenSleepTimeoutManager : public BaseManager {
public:
    // Stores the flag; the display never sleeps, whether loading starts or ends.
    void SetLoading(bool loading);
    void UpdateSleepTimeout();
    bool IsLoading() const { return _loading; }

protected:
    void Init() override;
    void Uninit() override;

private:
    bool _loading = false;
};

} // namespace Core::Client
