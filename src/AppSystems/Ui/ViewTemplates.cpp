#include "AppSystems/Ui/ViewTemplates.h"

#include "Scene/Prefabs.h"

namespace AppSystems {

// Hands the template folder to the prefab index and passes back the names.
std::vector<std::string> ViewTemplates::RegisterTemplates() { return platform::Prefabs::RegisterIndex(Folder); }

} // namespace AppSystems
