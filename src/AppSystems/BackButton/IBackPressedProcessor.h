#pragma once
// A view that answers the back key; true when it took the press. One interface for the
// view layer and the back key, so that every dialog is reached.
#include "Core/Client/Ui/WidgetBase.h"

namespace AppSystems {

using IBackPressedProcessor = Core::Client::Ui::IBackPressedProcessor;

} // namespace AppSystems
