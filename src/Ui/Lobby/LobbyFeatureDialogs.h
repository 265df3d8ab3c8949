#pragma once
// The lobby's feature dialogs as the navigation opens them. Until a feature's own dialog is
// built, its class here is a plain window with the feature's title and a close button, so
// that a tap visibly opens something and closes it again; the navigation's contract (the
// class, BuildView's arguments, SwitchCraftUnit, SetData) is already the real one.
#include <functional>
#include <string>

#include "Ui/Base/DialogLobbyBase.h"
#include "Ui/CoreDialogs/DialogStock.h"
#include "Ui/CoreDialogs/DialogUpgradeMiningPoint.h"

namespace Ui {

// The window and its text, shared by the stand-ins.
template <class Base>
class LobbyDialogStandIn : public Base {
public:
    void CustomCreate() override;
    const std::string& Title() const { return _title; }

protected:
    void BuildStandIn(const std::string& title);
    void SetBody(const std::string& text);

private:
    std::string _title;
};

class DialogCraft : public LobbyDialogStandIn<DialogLobbyBase> {
public:
    void BuildView(const std::string& craftUnitId);
    // Records the unit first, then lets the navigation know, which then finds it current.
    void SwitchCraftUnit(const std::string& craftUnitId);
    const std::string& CraftUnitId() const { return _craftUnitId; }

private:
    std::string _craftUnitId;
};

class DialogPassiveIncome : public LobbyDialogStandIn<DialogBase> {
public:
    void BuildView();
};

} // namespace Ui
