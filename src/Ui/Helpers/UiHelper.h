#pragma once
// Sprite names of currencies and resources, and the rich-text tags of labels:
//   UiHelper::GetRichSpriteStringCurrency(defs, "Soft")      -> " <sprite name=coin> "
//   UiHelper::WrapStringRichColor("12", UiColors::TextColorRed) -> "<color=#ED3714FF>12</color>"
// An id missing from the definitions raises KeyNotFoundException.
#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Definitions {
class DefinitionsHolder;
}
namespace platform::ui {
class Graphic;
class RectTransform;
} // namespace platform::ui

namespace Ui {

class UiHelper {
public:
    static const std::string& GetIconSpriteNameForCurrency(const Definitions::DefinitionsHolder& defs,
                                                           const std::string& currencyId);
    // The button icon, or the plain icon when the currency has none.
    static const std::string& GetButtonSpriteNameForCurrency(const Definitions::DefinitionsHolder& defs,
                                                             const std::string& currencyId);
    static const std::string& GetIconSpriteNameForResource(const Definitions::DefinitionsHolder& defs,
                                                           const std::string& resourceId);

    // The inline sprite with a space on each side; "ManagerUpgrade" is drawn at 150 %.
    static std::string GetRichSpriteStringCurrency(const Definitions::DefinitionsHolder& defs,
                                                   const std::string& currencyId);
    // The inline sprite raised by voffset em, no spaces.
    static std::string GetRichSpriteStringCurrency(const Definitions::DefinitionsHolder& defs,
                                                   const std::string& currencyId, float voffset);
    static std::string GetRichSprite(std::string_view spriteName);
    static std::string WrapStringRichColor(std::string_view inputString, const glm::vec4& color);

    // The vertical normalized scroll position (0 bottom, 1 top) that brings the target into
    // view in its parent, always within 0..1; a parent without height gives the top.
    static float GetVerticalNormalizedPositionInParent(const platform::ui::RectTransform& targetRect);
    // The mean of the rectangle's four world corners.
    static glm::vec3 GetRectCenter(const platform::ui::RectTransform& rect);
    // Keeps the colour, sets its alpha (texts are graphics too).
    static void SetGraphicAlpha(platform::ui::Graphic& graphic, float alpha);
};

} // namespace Ui
