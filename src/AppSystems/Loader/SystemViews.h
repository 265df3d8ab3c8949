#pragma once
// What the loading pipeline, the error dialog processor and the back key need of the
// views: the loader screen, the developer login panel, the system error dialog, and the
// open views of a layer. The view builder and the layers history of the UI implement
// these; until the UI is composed, HeadlessSystemViews stands in.
#include <functional>
#include <string>
#include <vector>

#include "AppSystems/Loader/LaunchSettings.h"

namespace platform {
class Component;
}

namespace AppSystems {

class IScreenLoader {
public:
    virtual ~IScreenLoader() = default;
    // 0..1; the shown progress moves toward it every frame.
    virtual void NotifyRealProgress(float progress) = 0;
    // false: the next progress step shows the real progress and calls the finish action
    // once; true: nothing happens (the error dialog comes over the screen).
    virtual void NotifyFinishedAllTasks(bool errorHappened) = 0;
    // Shows "User ID: " and the id; an empty id (none known yet) shows no line.
    virtual void SetUserId(const std::string& userId) = 0;
    // Label keys, shown one at a time in a shuffled order (the next every 15 s); empty: no hint.
    virtual void SetHints(const std::vector<std::string>& hints) = 0;
};

class ISystemViews {
public:
    virtual ~ISystemViews() = default;
    // The loader screen on the layer "Loader"; it stays the views' own.
    virtual IScreenLoader* ShowScreenLoader(std::function<void()> onFinish) = 0;
    // Closes the screen at once, without a hide animation.
    virtual void CloseScreen(IScreenLoader* screen) = 0;
    // The developer login panel on the layer "Login"; its start action gets the settings.
    virtual void ShowScreenDevLoginPanel(std::function<void(const LaunchSettings&)> onStart) = 0;
    // The system error dialog on the layer "Error" with a blocking background.
    virtual void ShowSystemError(const std::string& title, const std::string& message, const std::string& buttonText,
                                 std::function<void()> buttonAction) = 0;
    // A short floating warning over whatever is open; it goes by itself.
    virtual void ShowWarning(const std::string& message) = 0;
};

// The open views of each UI layer, oldest first (the views are scene components).
class IViewLayers {
public:
    virtual ~IViewLayers() = default;
    virtual std::vector<platform::Component*> GetAllViews(const std::string& layerName) const = 0;
};

} // namespace AppSystems
