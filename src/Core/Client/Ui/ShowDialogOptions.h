#pragma once
// How a top-level view is shown: its layer, what it does to the views below it, and whether
// it is meant to animate (carried along; the animator decides from the view builder's row).
#include <string>

#include "Core/Client/Ui/UiLayers.h"

namespace Core::Client::Ui {

enum class ShowFlags : int {
    None = 0,
    BlockBackground = 1,
    BackgroundCloseable = 2,
    HidePrevious = 4,
    Content3D = 8,
    All = BlockBackground | BackgroundCloseable | HidePrevious,
};

constexpr ShowFlags operator|(ShowFlags a, ShowFlags b) { return static_cast<ShowFlags>(static_cast<int>(a) | static_cast<int>(b)); }
constexpr ShowFlags operator&(ShowFlags a, ShowFlags b) { return static_cast<ShowFlags>(static_cast<int>(a) & static_cast<int>(b)); }
constexpr bool HasFlag(ShowFlags value, ShowFlags flag) { return (value & flag) == flag; }

struct ShowDialogOptions {
    std::string Layer;
    ShowFlags Flags = ShowFlags::None;
    bool ShowAnimation = false;
};

// The named presets every view is shown with.
struct Options {
    static const ShowDialogOptions DialogFullscreen;
    static const ShowDialogOptions DialogFullscreen3D;
    static const ShowDialogOptions Popup;
    static const ShowDialogOptions PopupCounter;
    static const ShowDialogOptions PopupNonCloseable;
    static const ShowDialogOptions PopupError;
    static const ShowDialogOptions Tutorial;
    static const ShowDialogOptions SoftTutorial;
    static const ShowDialogOptions Loader;
    static const ShowDialogOptions Loader3D;
    static const ShowDialogOptions Screen;
    static const ShowDialogOptions DialogOverScreen1;
    static const ShowDialogOptions DialogOverScreen2;
    static const ShowDialogOptions ScreenOverlay;
    static const ShowDialogOptions Login;
    static const ShowDialogOptions Throbber;
    static const ShowDialogOptions Tooltip;
    static const ShowDialogOptions CurrenciesHeader;
};

} // namespace Core::Client::Ui
