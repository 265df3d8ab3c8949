#pragma once
// Checks what the reader cannot: references between records, weights, orderings,
// ranges and the time values that feed 32-bit millisecond arithmetic. Each problem
// and warning names the record path, e.g.
//   MiningPoints.MiningPoints.Mine_07.ProductionResources[1].ResourceId: unknown resource 'Resource_99'
#include <string>
#include <vector>

#include "Base/Exceptions.h"
#include "Definitions/DefinitionsHolder.h"

namespace Definitions {

// A document with problems; the message lists all of them, one per line.
class DefinitionsValidationException : public platform::Exception {
public:
    explicit DefinitionsValidationException(std::vector<std::string> problems);
    const std::vector<std::string>& Problems() const { return _problems; }

private:
    std::vector<std::string> _problems;
};

class DefinitionsValidator {
public:
    // Problems break the game's arithmetic or lookups and refuse the document; warnings
    // name what the game copes with (an unused step, an empty draw range, a reference
    // into a section the document leaves out, a tutorial target outside the constants).
    struct Report {
        std::vector<std::string> Problems;
        std::vector<std::string> Warnings;
    };
    static Report Check(const DefinitionsHolder& defs);
    // Every problem, in section order; empty when the holder is sound.
    static std::vector<std::string> Validate(const DefinitionsHolder& defs);
    // Logs the warnings, raises DefinitionsValidationException listing the problems.
    static void ThrowIfInvalid(const DefinitionsHolder& defs);
};

} // namespace Definitions
