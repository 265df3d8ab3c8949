/*
 * Turns AllLayers into owned strings and defines them as the canvas system's sorting layers,
 * keeping the draw order.
 */
#include "Core/Client/Ui/UiSortingLayers.h"

#include <string>
#include <vector>

#include "Core/Client/Ui/UiLayers.h"
#include "Gui/Canvas.h"

namespace Core::Client::Ui {

void DefineUiSortingLayers() {
    std::vector<std::string> names(UiLayers::AllLayers.begin(), UiLayers::AllLayers.end());
    platform::ui::SortingLayers::Define(names);
}

} // namespace Core::Client::Ui
