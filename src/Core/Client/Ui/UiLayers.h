#pragma once
// The interface's layers in draw order: a later layer is drawn above every earlier one.
// The names double as the canvases' sorting-layer names.
#include <array>
#include <string_view>

namespace Core::Client::Ui {

struct UiLayers {
    static constexpr std::string_view Screen = "Screen";
    static constexpr std::string_view DialogOverScreen1 = "DialogOverScreen1";
    static constexpr std::string_view DialogOverScreen2 = "DialogOverScreen2";
    static constexpr std::string_view ScreenOverlay = "ScreenOverlay";
    static constexpr std::string_view Dialog = "Dialog";
    static constexpr std::string_view Tooltip = "Tooltip";
    static constexpr std::string_view CurrenciesHeader = "CurrenciesHeader";
    static constexpr std::string_view Loader = "Loader";
    static constexpr std::string_view Tutorial = "Tutorial";
    static constexpr std::string_view Login = "Login";
    static constexpr std::string_view Throbber = "Throbber";
    static constexpr std::string_view Error = "Error";
    static constexpr std::string_view DevelopmentOverlay = "DevelopmentOverlay";

    static constexpr std::array<std::string_view, 13> AllLayers = {
        Screen, DialogOverScreen1, DialogOverScreen2, ScreenOverlay, Dialog, Tooltip, CurrenciesHeader,
        Loader, Tutorial, Login, Throbber, Error, DevelopmentOverlay};

    // The back key asks these layers, in this order, newest view first within each.
    static constexpr std::array<std::string_view, 5> BackKeyLayers = {Error, Loader, Dialog, DialogOverScreen2, Screen};
};

} // namespace Core::Client::Ui
