#include "Ui/Helpers/UiHelper.h"

#include "Definitions/DefinitionsHolder.h"
#include "Helpers/ColorHelper.h"
#include "Helpers/Format.h"

namespace Ui {

const std::string& UiHelper::GetIconSpriteNameForCurrency(const Definitions::DefinitionsHolder& defs,
                                                          const std::string& currencyId) {
    return defs.GetCurrency(currencyId).Icon;
}

const std::string& UiHelper::GetButtonSpriteNameForCurrency(const Definitions::DefinitionsHolder& defs,
                                                            const std::string& currencyId) {
    const auto& currency = defs.GetCurrency(currencyId);
    return currency.IconButton.empty() ? currency.Icon : currency.IconButton;
}

const std::string& UiHelper::GetIconSpriteNameForResource(const Definitions::DefinitionsHolder& defs,
                                                          const std::string& resourceId) {
    return defs.GetResource(resourceId).Icon;
}

std::string UiHelper::GetRichSpriteStringCurrency(const Definitions::DefinitionsHolder& defs,
                                                  const std::string& currencyId) {
    const std::string& sprite = defs.GetCurrency(currencyId).IconInlineSprite;
    if (currencyId == "ManagerUpgrade") return Helpers::Format(" <size=150%><sprite name={0}><size=100%> ", sprite);
    return Helpers::Format(" <sprite name={0}> ", sprite);
}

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

} // namespace Ui
