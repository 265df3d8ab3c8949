#pragma once
// The lobby's effect layer, open while the game is loaded: currency and resource flights
// and floating warnings are made under it and removed 5 s later; tutorial pointers over the
// lobby use its pivot.
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "Ui/Base/WidgetGameBase.h"

namespace Ui {

class DialogOverlayEffects : public DialogBase {
public:
    static constexpr float EffectLifetimeSeconds = 5.0f;

    void CustomCreate() override;
    void BuildView() {}

    // "Soft", "Hard" and "ManagerUpgrade" fly; any other currency shows nothing.
    void ShowCurrencyFlightEffect(const std::string& currencyId, const glm::vec3& startPos, const glm::vec3& targetPos);
    void ShowResourceFlightEffect(const std::vector<std::pair<std::string, double>>& resources, const glm::vec3& startPos,
                                  const glm::vec3& targetPos);
    // A floating warning under the warnings' pivot.
    void ShowWarning(const std::string& message);

    platform::ui::RectTransform* PivotTutorialPointer() const { return _pivotTutorialPointer; }
    platform::ui::RectTransform* PivotWarning() const { return _pivotWarning; }

private:
    // Removed after the effect's lifetime of game time (or with the dialog).
    void RemoveLater(Core::Client::Ui::WidgetBase* effect);

    platform::ui::RectTransform* _pivotTutorialPointer = nullptr;
    platform::ui::RectTransform* _pivotWarning = nullptr;
};

} // namespace Ui
