// Linked into every test program: the defaults tests run under, whether started by
// CTest or by hand (a value already set in the environment wins), and a clean process
// for every test, so that a program passes run whole and in any order.
#include <cstdlib>

#include <gtest/gtest.h>

#include "Backend/ProcessState.h"

namespace {

class ResetProcessState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { platform::ProcessState::Reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { platform::ProcessState::Reset(); }
};

const bool applied = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("DRAVOLT_DATA_DIR", DRAVOLT_TEST_DATA_DIR, 0);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetProcessState);
    return true;
}();

} // namespace
