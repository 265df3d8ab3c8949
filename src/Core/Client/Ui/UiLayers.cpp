/*
 * Passes the names in AllLayers, in their draw order, to the canvas system as sorting layers.
 */
#include "Core/Client/Ui/UiLayers.h"

#include <string>
#include <vector>

#include "Ui/Canvas.h"

namespace Core::Client::Ui {

void UiLayers::DefineSortingLayers() {
    std::vector<std::string> names(AllLayers.begin(), AllLayers.end());
    platform::ui::SortingLayers::Define(names);
}

} // namespace Core::Client::Ui
