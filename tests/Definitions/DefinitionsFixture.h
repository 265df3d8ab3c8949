#pragma once
// The small fixture document of these tests: one section file per section under
// fixtures/Definitions, and the build's joined copy of it.
#include <memory>
#include <string>

#include "Definitions/DefinitionsLoader.h"

namespace DefinitionsTests {

inline std::string FixtureSections() { return std::string(DRAVOLT_DEFS_FIXTURES) + "/Definitions"; }
inline std::string JoinedFixtureRoot() { return DRAVOLT_DEFS_JOINED_FIXTURES; }

// A fresh holder read from the section files.
inline std::shared_ptr<Definitions::DefinitionsHolder> LoadFixture() {
    Definitions::DefinitionsLoader loader(FixtureSections());
    loader.Load();
    return loader.Defs();
}

} // namespace DefinitionsTests
