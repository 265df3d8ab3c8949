/*
 * Opens the settings popup with a fade and a scale animation, and the debug inspector on the
 * tutorial preset with neither.
 */
#include "Ui/Dialogs/DialogsViewBuilder.h"

#include "Ui/Dialogs/DialogDebugInspector.h"
#include "Ui/Dialogs/DialogSettings.h"

namespace Ui {

using Core::Client::Ui::Options;

DialogSettings* ShowSettings(ViewBuilder& builder) {
    return builder.ShowDialog<DialogSettings>("DialogSettings", Options::Popup, AppSystems::DialogFadeBackgroundType::FadeDefault,
                                              AppSystems::DialogAnimationType::ScaleFromZero);
}

// Without a fade the scene stays undimmed behind the panel, so the effect of applied graphics
// values can be judged.
DialogDebugInspector* ShowDebugInspector(ViewBuilder& builder) {
    return builder.ShowDialog<DialogDebugInspector>("DialogDebugInspector", Options::Tutorial,
                                                    AppSystems::DialogFadeBackgroundType::None,
                                                    AppSystems::DialogAnimationType::None);
}

} // namespace Ui
