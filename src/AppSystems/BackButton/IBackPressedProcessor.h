#pragma once
namespace AppSystems {

// A view that answers the back key; true when it took the press.
class IBackPressedProcessor {
public:
    virtual ~IBackPressedProcessor() = default;
    virtual bool NotifyBackPressed() = 0;
};

} // namespace AppSystems
