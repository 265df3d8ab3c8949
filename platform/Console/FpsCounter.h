#pragma once
// A frame-rate readout in the top right corner, on its own overlay canvas. Testers
// switch it on from the console; it has no hot key.
#include "Scene/GameObject.h"

namespace platform::ui {
class Text;
}

namespace platform::console {

class FpsCounter : public Component {
public:
    enum class Mode { Off, Normal };
    static constexpr const char* ObjectName = "FPSCounter";
    static constexpr double SamplePeriod = 0.5;

    // Creates the counter's kept-alive object when needed and sets its mode.
    static FpsCounter* Show(bool enable);
    static FpsCounter* Current();

    Mode mode() const { return _mode; }
    void SetMode(Mode mode);
    // The frames per second of the last finished sample (0 before the first).
    double framesPerSecond() const { return _fps; }

    void Awake() override;
    void Update() override;

private:
    GameObject* _canvas = nullptr;
    ui::Text* _label = nullptr;
    Mode _mode = Mode::Off;
    double _elapsed = 0.0;
    int _frames = 0;
    double _fps = 0.0;
};

} // namespace platform::console
