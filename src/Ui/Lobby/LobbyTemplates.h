#pragma once
// The lobby's view classes that templates may name, with their template settings.

namespace Ui {

void RegisterLobbyComponents();

} // namespace Ui
