#pragma once
// Checks what the reader cannot: references between records, weights, orderings,
// ranges and the time values that feed 32-bit millisecond arithmetic. Each problem
// names the record path, e.g.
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
    // Every problem, in section order; empty when the holder is sound.
    static std::vector<std::string> Validate(const DefinitionsHolder& defs);
    static void ThrowIfInvalid(const DefinitionsHolder& defs);
};

} // namespace Definitions
