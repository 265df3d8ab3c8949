#pragma once
// Templates described as data: "assets/<folder>/<name>.json" holds one object in the
// scene-file form (Components from the closed list, Children, flags; the root's "Name"
// is the template's). Registering makes a template recipe that builds the description
// into the prototype and every clone, so a layout changes without a rebuild.
//   platform::Prefabs::Register("FadeDefault", "Ui/Templates/FadeDefault");
#include <string>
#include <vector>

namespace platform {

class Prefabs {
public:
    // Reads and checks the description now (FormatException / IOException naming the
    // resource); the recipe then builds from the parsed description.
    static void Register(const std::string& templateName, const std::string& resourceName);
    // Registers every template named in the index resource (a JSON list of names), each
    // read from "<folder>/<name>". Returns the names.
    static std::vector<std::string> RegisterIndex(const std::string& folder, const std::string& indexName = "Index");
};

} // namespace platform
