#include "Core/Client/Ui/UiLayers.h"

#include <gtest/gtest.h>

#include "Core/Client/Ui/ShowDialogOptions.h"
#include "Ui/Canvas.h"

namespace {

using namespace Core::Client::Ui;

TEST(UiLayers, ThirteenLayersInDrawOrderBecomeTheSortingLayers) {
    const std::vector<std::string_view> want = {"Screen", "DialogOverScreen1", "DialogOverScreen2", "ScreenOverlay", "Dialog",
                                                "Tooltip", "CurrenciesHeader", "Loader", "Tutorial", "Login", "Throbber",
                                                "Error", "DevelopmentOverlay"};
    EXPECT_EQ(std::vector<std::string_view>(UiLayers::AllLayers.begin(), UiLayers::AllLayers.end()), want);
    UiLayers::DefineSortingLayers();
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(platform::ui::SortingLayers::ValueOf(std::string(want[i])), static_cast<int>(i) + 1) << want[i];
    EXPECT_LT(platform::ui::SortingLayers::ValueOf("Dialog"), platform::ui::SortingLayers::ValueOf("Error"));
    platform::ui::SortingLayers::Define({});
}

TEST(ShowDialogOptions, FlagsAndPresets) {
    EXPECT_EQ(static_cast<int>(ShowFlags::All), 7);
    EXPECT_FALSE(HasFlag(ShowFlags::All, ShowFlags::Content3D));
    EXPECT_TRUE(HasFlag(ShowFlags::All, ShowFlags::BlockBackground | ShowFlags::HidePrevious));
    struct Case {
        const char* name;
        const ShowDialogOptions& options;
        const char* layer;
        int flags;
        bool animation;
    };
    const Case cases[] = {
        {"DialogFullscreen", Options::DialogFullscreen(), "Dialog", 5, true},
        {"DialogFullscreen3D", Options::DialogFullscreen3D(), "Dialog", 13, true},
        {"Popup", Options::Popup(), "Dialog", 3, true},
        {"PopupCounter", Options::PopupCounter(), "Dialog", 0, false},
        {"PopupNonCloseable", Options::PopupNonCloseable(), "Dialog", 1, true},
        {"PopupError", Options::PopupError(), "Error", 1, false},
        {"Tutorial", Options::Tutorial(), "Tutorial", 0, false},
        {"SoftTutorial", Options::SoftTutorial(), "Tutorial", 0, false},
        {"Loader", Options::Loader(), "Loader", 0, false},
        {"Loader3D", Options::Loader3D(), "Loader", 12, false},
        {"Screen", Options::Screen(), "Screen", 0, false},
        {"DialogOverScreen1", Options::DialogOverScreen1(), "DialogOverScreen1", 2, true},
        {"DialogOverScreen2", Options::DialogOverScreen2(), "DialogOverScreen2", 2, true},
        {"ScreenOverlay", Options::ScreenOverlay(), "ScreenOverlay", 0, true},
        {"Login", Options::Login(), "Login", 0, false},
        {"Throbber", Options::Throbber(), "Throbber", 1, false},
        {"Tooltip", Options::Tooltip(), "Tooltip", 0, false},
        {"CurrenciesHeader", Options::CurrenciesHeader(), "CurrenciesHeader", 0, false},
    };
    int closeOnTap = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(c.options.Layer, c.layer) << c.name;
        EXPECT_EQ(static_cast<int>(c.options.Flags), c.flags) << c.name;
        EXPECT_EQ(c.options.ShowAnimation, c.animation) << c.name;
        closeOnTap += HasFlag(c.options.Flags, ShowFlags::BlockBackground | ShowFlags::BackgroundCloseable);
    }
    EXPECT_EQ(closeOnTap, 1) << "only popups close on a tap outside them";
    EXPECT_EQ(&Options::Popup(), &Options::Popup()) << "made once";
}

} // namespace
