#pragma once
// Turns the definitions document into a DefinitionsHolder. The game reads the one text
// resource "Definitions"; the editor path reads one "<Section>.json" per section from a
// folder (the build joins those files into the resource, so both give the same holder).
// Every load is validated; a failed load leaves Defs as it was.
#include <memory>
#include <string>
#include <vector>

#include "Core/Client/Serialization/SharedSerializer.h"
#include "Definitions/DefinitionsHolder.h"

namespace Definitions {

class DefinitionsLoader {
public:
    static constexpr const char* ResourceName = "Definitions";
    // The folder the loading task names; it maps to our assets/Definitions.
    static constexpr const char* EditorDefinitionsPath = "Assets/Resources/Definitions";

    DefinitionsLoader(std::string defsPath, bool defEditor = false);

    // Null until a load succeeds.
    const std::shared_ptr<DefinitionsHolder>& Defs() const { return _defs; }

    // The game's path: the text resource "Definitions".
    void LoadFromResources();
    // The game's path on a text already at hand.
    void LoadFromString(const std::string& text);
    // The editor's path: every section file of the folder, read concurrently; the first
    // failed section (in section order) is raised here.
    void Load();

    // The folder the section files are read from (the editor folder mapped to ours).
    const std::string& DefsPath() const { return _defsPath; }
    static std::string ResolveFolder(const std::string& defsPath);
    // "<Section>.json" for every section, in the holder's order.
    static std::vector<std::string> SectionFileNames();

private:
    void Accept(std::shared_ptr<DefinitionsHolder> holder);

    std::string _defsPath;
    Core::Client::SharedSerializer _serializer;
    std::shared_ptr<DefinitionsHolder> _defs;
};

} // namespace Definitions
