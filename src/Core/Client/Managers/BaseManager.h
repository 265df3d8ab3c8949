#pragma once
// A long-lived service with a guarded initialise and shut-down step.
namespace Core::Client {

class BaseManager {
public:
    virtual ~BaseManager() = default;

    bool IsInited() const { return _isInited; }

    // Raises "Manager {0}, already inited" (qualified type name) when inited.
    void InitManager();
    // Raises "Manager {0}, already uninited" when not inited.
    void UninitManager();

protected:
    virtual void Init() = 0;
    virtual void Uninit() = 0;

private:
    bool _isInited = false;
};

} // namespace Core::Client
