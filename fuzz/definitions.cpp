// The definitions document as the game reads it: text -> holder -> validator.
#include "Base/Exceptions.h"
#include "Definitions/DefinitionsLoader.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLogs();
    static Definitions::DefinitionsLoader loader("unused");
    try {
        loader.LoadFromString(Fuzz::Text(data, size));
    } catch (const platform::Exception&) {
    }
    return 0;
}
