#pragma once
// The platform's own wait instructions. Routines of the game wait through the
// scheduler's waits instead; these exist so that a routine yielding one is told so.
#include <memory>

namespace platform {

class YieldInstruction {
public:
    virtual ~YieldInstruction() = default;
};

// The platform's timed wait; routines use the scheduler's seconds wait instead.
class WaitForSeconds : public YieldInstruction {
public:
    explicit WaitForSeconds(float seconds) : _seconds(seconds) {}
    float seconds() const { return _seconds; }

private:
    float _seconds;
};

// A wait defined by its keep-waiting flag, read once per frame.
class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool keepWaiting() const = 0;
};

} // namespace platform
