#pragma once
// A time provider whose frames the test raises, and a manager wired to it.
#include <string>
#include <vector>

#include "Core/Client/Coroutines/CoroutineManager.h"

namespace Core::Client::Testing {

class FakeTimeProvider : public ITimeProvider {
public:
    float deltaTime() const override { return Delta * TimeScale; }
    float unscaledDeltaTime() const override { return Delta; }
    float fixedDeltaTime() const override { return 0.02f; }
    GameEvent<>& OnUpdate() override { return _onUpdate; }
    GameEvent<>& OnFixedUpdate() override { return _onFixedUpdate; }

    void Frame() {
        ++FrameIndex;
        _onUpdate.Invoke();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    float Delta = 0.25f;
    float TimeScale = 1.0f;
    int FrameIndex = 0; // the frame being raised, from 1

private:
    GameEvent<> _onUpdate;
    GameEvent<> _onFixedUpdate;
};

struct SchedulerFixture {
    SchedulerFixture() {
        Manager.SetTimeProvider(&Time);
        Manager.InitManager();
    }
    FakeTimeProvider Time;
    CoroutineManager Manager;
    std::vector<std::string> Log;
    int Owner = 0; // a plain owner identity
};

} // namespace Core::Client::Testing
