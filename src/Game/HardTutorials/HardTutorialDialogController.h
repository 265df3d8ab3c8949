#pragma once
// The fade and speech bubble one run of a line uses. Their views are not built yet, so
// the run's Init and Uninit have nothing to create or hide.
namespace Game {

class HardTutorialDialogController {
public:
    void Init() { _initialized = true; }
    void Uninit() { _initialized = false; }
    bool IsInitialized() const { return _initialized; }

private:
    bool _initialized = false;
};

} // namespace Game
