/*
 * Stateless helpers for interface code: sprite names taken from definition records, rich-text tags
 * built around sprites and colours, and small calculations on rectangles and graphics. The
 * sprite-name functions return references to strings in the records, while the tag builders return
 * new strings.
 */
#include "Ui/Helpers/UiHelper.h"

#include <algorithm>
#include <cmath>

#include "Definitions/DefinitionsHolder.h"
#include "Helpers/ColorHelper.h"
#include "Helpers/Format.h"
#include "Gui/Graphic.h"
#include "Gui/RectTransform.h"

namespace Ui {

const std::string& UiHelper::GetIconSpriteNameForCurrency(const Definitions::DefinitionsHolder& defs,
                                                          const std::string& currencyId) {
    return defs.GetCurrency(currencyId).Icon;
}

const std::string& UiHelper::GetButtonSpriteNameForCurrency(const Definitions::DefinitionsHolder& defs,
                                                            const std::string& currencyId) {
    const auto& currency = defs.GetCurrency(currencyId);
    // The button sprite is optional in the record; when it is empty, the ordinary icon stands in.
    return currency.IconButton.empty() ? currency.Icon : currency.IconButton;
}

const std::string& UiHelper::GetIconSpriteNameForResource(const Definitions::DefinitionsHolder& defs,
                                                          const std::string& resourceId) {
    return defs.GetResource(resourceId).Icon;
}

std::string UiHelper::GetRichSpriteStringCurrency(const Definitions::DefinitionsHolder& defs,
                                                  const std::string& currencyId) {
    const std::string& sprite = defs.GetCurrency(currencyId).IconInlineSprite;
    // This currency's sprite is drawn at 150%, and the size is set back to 100% afterwards so that
    // following text is not enlarged. Both forms keep a space on each side.
    if (currencyId == "ManagerUpgrade") return Helpers::Format(" <size=150%><sprite name={0}><size=100%> ", sprite);
    return Helpers::Format(" <sprite name={0}> ", sprite);
}

// Unlike the overload above, adds no surrounding spaces and no enlargement; the offset is in em,
// so it scales with the font size.
std::string UiHelper::GetRichSpriteStringCurrency(const Definitions::DefinitionsHolder& defs,
                                                  const std::string& currencyId, float voffset) {
    return Helpers::Format("<voffset={0}em><sprite name={1}></voffset>", voffset,
                           defs.GetCurrency(currencyId).IconInlineSprite);
}

std::string UiHelper::GetRichSprite(std::string_view spriteName) {
    return Helpers::Format("<sprite name={0}>", spriteName);
}

std::string UiHelper::WrapStringRichColor(std::string_view inputString, const glm::vec4& color) {
    return Helpers::Format("<color=#{0}>{1}</color>", Helpers::ColorHelper::ToHex(color), inputString);
}

float UiHelper::GetVerticalNormalizedPositionInParent(const platform::ui::RectTransform& targetRect) {
    const platform::ui::RectTransform* parent = targetRect.parentRect();
    const float parentHeight = parent ? parent->rect().height : 0.0f;
    if (!(parentHeight > 0.0f)) return 1.0f;  // nothing to scroll: the rest position
    const float y = targetRect.anchoredPosition().y;
    const float h = targetRect.rect().height;
    // Aims at the target's near or far edge depending on which half of the parent it lies in. With
    // parent height 1000 and target height 100, y = -200 gives (-200 + 50) / 1000 + 1 = 0.85, and
    // y = -800 gives (-800 - 50) / 1000 + 1 = 0.15.
    const float s = std::fabs(y) / parentHeight > 0.5f ? -1.0f : 1.0f;
    const float t = (y + s * h / 2.0f) / parentHeight + 1.0f;
    // NaN needs its own test because clamp would let it through.
    return std::isnan(t) ? 1.0f : std::clamp(t, 0.0f, 1.0f);
}

// Averaging the four world corners gives the middle wherever the pivot sits and however the
// rectangle is rotated.
glm::vec3 UiHelper::GetRectCenter(const platform::ui::RectTransform& rect) {
    glm::vec3 corners[4];
    rect.GetWorldCorners(corners);
    return (corners[0] + corners[1] + corners[2] + corners[3]) / 4.0f;
}

void UiHelper::SetGraphicAlpha(platform::ui::Graphic& graphic, float alpha) {
    // Works on a copy to preserve red, green and blue; the change takes effect through SetColor.
    glm::vec4 color = graphic.color();
    color.a = alpha;
    graphic.SetColor(color);
}

} // namespace Ui
