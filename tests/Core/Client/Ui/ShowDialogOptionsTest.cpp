/*
 * Pins the values that the view layer is configured with: the order of the layers, the numeric
 * flag bits and the content of each preset listed. There is no set-up, since only constants are
 * compared. A deliberate change to a layer or preset has to be repeated in these tables.
 */
#include <gtest/gtest.h>

#include "Core/Client/Ui/ShowDialogOptions.h"

namespace Core::Client::Ui {
namespace {

TEST(UiLayers, DrawOrderFromScreenToDevelopmentOverlay) {
    const std::vector<std::string_view> expected = {"Screen", "DialogOverScreen1", "DialogOverScreen2", "ScreenOverlay",
                                                    "Dialog", "Tooltip", "CurrenciesHeader", "Loader", "Tutorial",
                                                    "Login", "Throbber", "Error", "DevelopmentOverlay"};
    // Both sides become vectors of string views, so the comparison covers the order and the number
    // of layers as well as their names.
    EXPECT_EQ(std::vector<std::string_view>(UiLayers::AllLayers.begin(), UiLayers::AllLayers.end()), expected);
}

TEST(ShowFlags, AllIsTheThreeBehaviourFlagsWithoutContent3D) {
    // The three behaviour bits add up to 1 + 2 + 4 = 7. Content3D is the next bit, 8, and has to
    // be requested separately.
    EXPECT_EQ(static_cast<int>(ShowFlags::All), 7);
    EXPECT_FALSE(HasFlag(ShowFlags::All, ShowFlags::Content3D));
    EXPECT_TRUE(HasFlag(ShowFlags::All, ShowFlags::BlockBackground | ShowFlags::HidePrevious));
}

TEST(Options, PresetsCarryTheirLayerFlagsAndAnimation) {
    struct Row {
        const ShowDialogOptions* preset;
        std::string_view layer;
        int flags;
        bool animation;
    };
    // Flags are written as bit sums: DialogFullscreen has 5 = 1 + 4, and its 3D variant adds 8 to
    // reach 13. Loader3D differs from Loader by more than the 3D bit: 12 = 4 + 8 against 0.
    const Row rows[] = {
        {&Options::DialogFullscreen, "Dialog", 5, true},        {&Options::DialogFullscreen3D, "Dialog", 13, true},
        {&Options::Popup, "Dialog", 3, true},                   {&Options::PopupCounter, "Dialog", 0, false},
        {&Options::PopupNonCloseable, "Dialog", 1, true},       {&Options::PopupError, "Error", 1, false},
        {&Options::Tutorial, "Tutorial", 0, false},             {&Options::SoftTutorial, "Tutorial", 0, false},
        {&Options::Loader, "Loader", 0, false},                 {&Options::Loader3D, "Loader", 12, false},
        {&Options::Screen, "Screen", 0, false},                 {&Options::DialogOverScreen1, "DialogOverScreen1", 2, true},
        {&Options::DialogOverScreen2, "DialogOverScreen2", 2, true}, {&Options::ScreenOverlay, "ScreenOverlay", 0, true},
        {&Options::Login, "Login", 0, false},                   {&Options::Throbber, "Throbber", 1, false},
        {&Options::Tooltip, "Tooltip", 0, false},               {&Options::CurrenciesHeader, "CurrenciesHeader", 0, false},
    };
    for (const auto& row : rows) {
        // All rows share the same checks, so the trace tells which row failed. Layer and flags are
        // printed together because many presets use the same layer.
        SCOPED_TRACE(std::string(row.layer) + " " + std::to_string(row.flags));
        EXPECT_EQ(row.preset->Layer, row.layer);
        EXPECT_EQ(static_cast<int>(row.preset->Flags), row.flags);
        EXPECT_EQ(row.preset->ShowAnimation, row.animation);
    }
}

} // namespace
} // namespace Core::Client::Ui
