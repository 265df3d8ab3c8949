#pragma once
// The show and create operations of the settings and debug dialogs, beside them: each fixes its
// template key, preset, fade and animation and hands its arguments to the view's BuildView.

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"

namespace Ui {

class DialogDebugInspector;
class DialogSettings;

using ViewBuilder = AppSystems::ViewBuilderManager;
DialogSettings* ShowSettings(ViewBuilder& builder);
DialogDebugInspector* ShowDebugInspector(ViewBuilder& builder);

} // namespace Ui
