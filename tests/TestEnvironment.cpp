// Linked into every test program: the defaults tests run under, whether started by
// CTest or by hand. A value already set in the environment wins.
#include <cstdlib>

namespace {

const bool applied = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("DRAVOLT_DATA_DIR", DRAVOLT_TEST_DATA_DIR, 0);
    return true;
}();

} // namespace
