#pragma once
// How a top-level view is shown: its layer, its flags and whether it animates, and the
// named presets the view builder shows every view with.
#include <string>

namespace Core::Client::Ui {

enum class ShowFlags : int {
    None = 0,
    BlockBackground = 1,     // the shared input blocker sits directly below the view
    BackgroundCloseable = 2, // with BlockBackground: a tap on the blocker is a back press to the view
    HidePrevious = 4,        // everything below the view (and their fades) is deactivated
    Content3D = 8,           // carried only
    All = 7,                 // the first three, not Content3D
};

constexpr ShowFlags operator|(ShowFlags a, ShowFlags b) { return static_cast<ShowFlags>(static_cast<int>(a) | static_cast<int>(b)); }
constexpr ShowFlags operator&(ShowFlags a, ShowFlags b) { return static_cast<ShowFlags>(static_cast<int>(a) & static_cast<int>(b)); }
// Whether every flag of `flag` is set in `flags`.
constexpr bool HasFlag(ShowFlags flags, ShowFlags flag) { return (static_cast<int>(flags) & static_cast<int>(flag)) == static_cast<int>(flag); }

struct ShowDialogOptions {
    std::string Layer;
    ShowFlags Flags = ShowFlags::None;
    bool ShowAnimation = false;
    friend bool operator==(const ShowDialogOptions&, const ShowDialogOptions&) = default;
};

// The presets, made once on first use.
struct Options {
    static const ShowDialogOptions& DialogFullscreen();
    static const ShowDialogOptions& DialogFullscreen3D();
    static const ShowDialogOptions& Popup();
    static const ShowDialogOptions& PopupCounter();
    static const ShowDialogOptions& PopupNonCloseable();
    static const ShowDialogOptions& PopupError();
    static const ShowDialogOptions& Tutorial();
    static const ShowDialogOptions& SoftTutorial();
    static const ShowDialogOptions& Loader();
    static const ShowDialogOptions& Loader3D();
    static const ShowDialogOptions& Screen();
    static const ShowDialogOptions& DialogOverScreen1();
    static const ShowDialogOptions& DialogOverScreen2();
    static const ShowDialogOptions& ScreenOverlay();
    static const ShowDialogOptions& Login();
    static const ShowDialogOptions& Throbber();
    static const ShowDialogOptions& Tooltip();
    static const ShowDialogOptions& CurrenciesHeader();
};

} // namespace Core::Client::Ui
