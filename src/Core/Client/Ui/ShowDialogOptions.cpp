/*
 * Defines the shared presets that pair a layer with flags and an animation wish. The flags act in
 * CanvasVisualizer: blocking places the input blocker, closeable lets a tap on it through, and
 * hiding switches off what lies below. The presets hold strings built at start-up, so static
 * objects in other source files must not read them while they are being initialised themselves.
 */
#include "Core/Client/Ui/ShowDialogOptions.h"

namespace Core::Client::Ui {
namespace {
ShowDialogOptions Make(std::string_view layer, ShowFlags flags, bool animation) {
    return ShowDialogOptions{std::string(layer), flags, animation};
}
constexpr ShowFlags Block = ShowFlags::BlockBackground;
constexpr ShowFlags Closeable = ShowFlags::BackgroundCloseable;
constexpr ShowFlags Hide = ShowFlags::HidePrevious;
constexpr ShowFlags Content3D = ShowFlags::Content3D;
} // namespace

// The flags are single bits, so 1 | 4 gives 5, and HasFlag finds both the blocking and the hiding.
const ShowDialogOptions Options::DialogFullscreen = Make(UiLayers::Dialog, Block | Hide, true);
const ShowDialogOptions Options::DialogFullscreen3D = Make(UiLayers::Dialog, Block | Hide | Content3D, true);
const ShowDialogOptions Options::Popup = Make(UiLayers::Dialog, Block | Closeable, true);
const ShowDialogOptions Options::PopupCounter = Make(UiLayers::Dialog, ShowFlags::None, false);
// Blocks without Closeable, so a tap outside is swallowed and the view stays open.
const ShowDialogOptions Options::PopupNonCloseable = Make(UiLayers::Dialog, Block, true);
const ShowDialogOptions Options::PopupError = Make(UiLayers::Error, Block, false);
const ShowDialogOptions Options::Tutorial = Make(UiLayers::Tutorial, ShowFlags::None, false);
const ShowDialogOptions Options::SoftTutorial = Make(UiLayers::Tutorial, ShowFlags::None, false);
const ShowDialogOptions Options::Loader = Make(UiLayers::Loader, ShowFlags::None, false);
const ShowDialogOptions Options::Loader3D = Make(UiLayers::Loader, Hide | Content3D, false);
const ShowDialogOptions Options::Screen = Make(UiLayers::Screen, ShowFlags::None, false);
// Closeable without Block does not make a view the blocker's owner, so taps on the blocker are not
// passed to it.
const ShowDialogOptions Options::DialogOverScreen1 = Make(UiLayers::DialogOverScreen1, Closeable, true);
const ShowDialogOptions Options::DialogOverScreen2 = Make(UiLayers::DialogOverScreen2, Closeable, true);
const ShowDialogOptions Options::ScreenOverlay = Make(UiLayers::ScreenOverlay, ShowFlags::None, true);
const ShowDialogOptions Options::Login = Make(UiLayers::Login, ShowFlags::None, false);
const ShowDialogOptions Options::Throbber = Make(UiLayers::Throbber, Block, false);
const ShowDialogOptions Options::Tooltip = Make(UiLayers::Tooltip, ShowFlags::None, false);
const ShowDialogOptions Options::CurrenciesHeader = Make(UiLayers::CurrenciesHeader, ShowFlags::None, false);

} // namespace Core::Client::Ui
