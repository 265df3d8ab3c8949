#pragma once
// Every view is cloned from a template described as data under assets/Ui/Templates/ (one
// object per file, listed in Index.json); views bind their parts by child name. The view
// classes templates may name are registered with the UI components by the composition
// root (app/Composition/ViewTemplates.cpp), which knows every view.
#include <string>
#include <vector>

namespace AppSystems {

struct ViewTemplates {
    static constexpr const char* Folder = "Ui/Templates";
    // The UI components and view classes that template and scene files may name.
    static void RegisterComponents();
    // Reads every template of the index; returns their names.
    static std::vector<std::string> RegisterTemplates();
};

} // namespace AppSystems
