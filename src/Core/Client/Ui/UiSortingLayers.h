#pragma once
// The interface's layer names are the canvas system's sorting layers, in draw order.
namespace Core::Client::Ui {

// Defines them (the composition root calls it once at start-up).
void DefineUiSortingLayers();

} // namespace Core::Client::Ui
