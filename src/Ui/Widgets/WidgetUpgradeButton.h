#pragma once
// The upgrade and purchase button: a green WidgetButton with a price in one currency, a max
// state with or without check marks, a lock, and hold-to-repeat buying. In Multiple mode a
// press starts a routine that buys at 0.5 s, then every 0.3 s, each second 0.8 times faster,
// every frame once the delay is under 0.01 s; the release buys once more and stops it, so a
// quick tap buys exactly once.
#include <functional>
#include <optional>
#include <string>

#include "SystemUi/WidgetButton.h"
#include "Ui/Base/WidgetGameBase.h"

namespace Ui {

enum class UpgradeButtonPurchaseMode { Single = 0, Multiple = 1 };

class WidgetUpgradeButton : public WidgetGameBase {
public:
    static constexpr float FirstPurchaseDelay = 0.5f;
    static constexpr float PurchaseTickInitialDelay = 0.3f;
    static constexpr float PurchaseTickSpeedUpInterval = 1.0f;
    static constexpr float PurchaseTickSpeedUpMultiplier = 0.8f;
    // Below this the routine buys once per frame.
    static constexpr float MinPurchaseTickDelay = 0.01f;

    void CustomCreate() override;
    void CustomUninit() override;

    void BuildView(std::function<void()> doUpgrade, UpgradeButtonPurchaseMode purchaseMode,
                   std::function<bool()> checkNeedStopAutoPurchase, const std::string& currencyId,
                   const std::optional<std::string>& upperLabelKey = std::nullopt);
    void SetPrice(double price);
    void SetMax();
    void SetMaxWithCheckMark();
    void SetMaxWithCheckMarkAndMaxLabel();
    void ResetMax();
    void SetLocked(bool locked);
    void SetInteractable(bool interactable);
    void SetPriceAutoInteractable(bool priceAutoInteractable);
    void SetStyle(SystemUi::WidgetButtonStyle style);
    void SetColor(const glm::vec4& color, SystemUi::ButtonContentPlacement placement);
    void SetLabel(const std::string& label);
    void ClearUpperLabel();
    void SetMarker(bool marker, const std::string& value);
    void SetGrayscale(bool grayscale);

    SystemUi::WidgetButton* Button() const { return _button; }
    bool IsRepeating() const { return static_cast<bool>(_autoPurchaseProcess); }

    // Template parts, bound by child name.
    SystemUi::WidgetButton* _button = nullptr;
    platform::GameObject* _goCheckMark = nullptr;
    platform::GameObject* _goCheckMarkAndMax = nullptr;
    platform::GameObject* _goIconLock = nullptr;

private:
    void Apply();
    void HandlePointerDown();
    void HandlePointerUp();
    void StopRepeat();
    // One purchase; true when the owner asks to stop repeating.
    bool Tick();
    Core::Client::Routine AutoPurchase();
    static void Show(platform::GameObject* go, bool visible) {
        if (go) go->SetActive(visible);
    }

    SystemUi::ButtonConfig _config = SystemUi::ButtonConfig::CreateGreen();
    std::function<void()> _doUpgrade;
    std::function<bool()> _checkNeedStopAutoPurchase;
    std::string _currencyId;
    UpgradeButtonPurchaseMode _purchaseMode = UpgradeButtonPurchaseMode::Single;
    Core::Client::CoroutineProcessorPtr _autoPurchaseProcess;
    double _pressTime = 0.0;
};

} // namespace Ui
