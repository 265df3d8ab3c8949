/*
 * Checks that each UI layer gets a sorting value one above its index, so later layers draw over
 * earlier ones.
 */
#include "Core/Client/Ui/UiSortingLayers.h"

#include <gtest/gtest.h>

#include "Core/Client/Ui/UiLayers.h"
#include "Gui/Canvas.h"

namespace {

// The layers become the sorting layers in draw order, after "Default".
TEST(UiSortingLayers, LayerNamesSortCanvasesInDrawOrder) {
    Core::Client::Ui::DefineUiSortingLayers();
    const auto& layers = Core::Client::Ui::UiLayers::AllLayers;
    for (size_t i = 0; i < layers.size(); ++i)
        EXPECT_EQ(platform::ui::SortingLayers::ValueOf(std::string(layers[i])), static_cast<int>(i) + 1) << layers[i];
    EXPECT_LT(platform::ui::SortingLayers::ValueOf("Dialog"), platform::ui::SortingLayers::ValueOf("Error"));
    // The sorting layers are global, so an empty list is defined to keep these names out of other
    // tests.
    platform::ui::SortingLayers::Define({});
}

} // namespace
