#pragma once
// The core loop's dialog classes that templates may name.

namespace Ui {

void RegisterCoreDialogComponents();

} // namespace Ui
