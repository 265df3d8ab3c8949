#pragma once
// An operation of the platform that finishes over later frames (asset load, scene
// load). Routines wait on it until IsDone.
#include <memory>

namespace platform {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

} // namespace platform
