#include "Core/Client/Ui/ShowDialogOptions.h"

#include "Core/Client/Ui/UiLayers.h"

namespace Core::Client::Ui {
namespace {

using F = ShowFlags;

struct Presets {
    ShowDialogOptions DialogFullscreen{std::string(UiLayers::Dialog), F::BlockBackground | F::HidePrevious, true};
    ShowDialogOptions DialogFullscreen3D{std::string(UiLayers::Dialog), F::BlockBackground | F::HidePrevious | F::Content3D, true};
    ShowDialogOptions Popup{std::string(UiLayers::Dialog), F::BlockBackground | F::BackgroundCloseable, true};
    ShowDialogOptions PopupCounter{std::string(UiLayers::Dialog), F::None, false};
    ShowDialogOptions PopupNonCloseable{std::string(UiLayers::Dialog), F::BlockBackground, true};
    ShowDialogOptions PopupError{std::string(UiLayers::Error), F::BlockBackground, false};
    ShowDialogOptions Tutorial{std::string(UiLayers::Tutorial), F::None, false};
    ShowDialogOptions SoftTutorial{std::string(UiLayers::Tutorial), F::None, false};
    ShowDialogOptions Loader{std::string(UiLayers::Loader), F::None, false};
    ShowDialogOptions Loader3D{std::string(UiLayers::Loader), F::HidePrevious | F::Content3D, false};
    ShowDialogOptions Screen{std::string(UiLayers::Screen), F::None, false};
    ShowDialogOptions DialogOverScreen1{std::string(UiLayers::DialogOverScreen1), F::BackgroundCloseable, true};
    ShowDialogOptions DialogOverScreen2{std::string(UiLayers::DialogOverScreen2), F::BackgroundCloseable, true};
    ShowDialogOptions ScreenOverlay{std::string(UiLayers::ScreenOverlay), F::None, true};
    ShowDialogOptions Login{std::string(UiLayers::Login), F::None, false};
    ShowDialogOptions Throbber{std::string(UiLayers::Throbber), F::BlockBackground, false};
    ShowDialogOptions Tooltip{std::string(UiLayers::Tooltip), F::None, false};
    ShowDialogOptions CurrenciesHeader{std::string(UiLayers::CurrenciesHeader), F::None, false};
};

const Presets& P() {
    static const Presets presets;
    return presets;
}

} // namespace

const ShowDialogOptions& Options::DialogFullscreen() { return P().DialogFullscreen; }
const ShowDialogOptions& Options::DialogFullscreen3D() { return P().DialogFullscreen3D; }
const ShowDialogOptions& Options::Popup() { return P().Popup; }
const ShowDialogOptions& Options::PopupCounter() { return P().PopupCounter; }
const ShowDialogOptions& Options::PopupNonCloseable() { return P().PopupNonCloseable; }
const ShowDialogOptions& Options::PopupError() { return P().PopupError; }
const ShowDialogOptions& Options::Tutorial() { return P().Tutorial; }
const ShowDialogOptions& Options::SoftTutorial() { return P().SoftTutorial; }
const ShowDialogOptions& Options::Loader() { return P().Loader; }
const ShowDialogOptions& Options::Loader3D() { return P().Loader3D; }
const ShowDialogOptions& Options::Screen() { return P().Screen; }
const ShowDialogOptions& Options::DialogOverScreen1() { return P().DialogOverScreen1; }
const ShowDialogOptions& Options::DialogOverScreen2() { return P().DialogOverScreen2; }
const ShowDialogOptions& Options::ScreenOverlay() { return P().ScreenOverlay; }
const ShowDialogOptions& Options::Login() { return P().Login; }
const ShowDialogOptions& Options::Throbber() { return P().Throbber; }
const ShowDialogOptions& Options::Tooltip() { return P().Tooltip; }
const ShowDialogOptions& Options::CurrenciesHeader() { return P().CurrenciesHeader; }

} // namespace Core::Client::Ui
