/*
 * Checks the sprite names and rich-text tags that UiHelper builds for currencies, resources and
 * coloured text, and the fixed colours of UiColors. The lookups run over a small set of
 * definitions made by Defs, so they don't depend on shipped data. The colours are checked through
 * WrapStringRichColor, so a fault in its hex formatting would show up in the colour test as well.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Base/Exceptions.h"
#include "Definitions/DefinitionsHolder.h"
#include "Ui/Helpers/UiColors.h"
#include "Ui/Helpers/UiHelper.h"

using Ui::UiColors;
using Ui::UiHelper;

namespace {

// Builds a fresh holder for each test that asks for one. The icon, button and inline names differ
// within a currency, so a helper that reads the wrong field fails the comparison.
Definitions::DefinitionsHolder Defs() {
    Definitions::DefinitionsHolder defs;
    defs.Currencies = std::make_shared<Definitions::Currencies::CurrenciesHolderDef>();
    auto currency = [](const char* icon, const char* button, const char* inlineSprite) {
        Definitions::Currencies::CurrencyDef c;
        c.Icon = icon;
        c.IconButton = button;
        c.IconInlineSprite = inlineSprite;
        return c;
    };
    defs.Currencies->Currencies = {{"Soft", currency("coin", "coin_btn", "coin_inline")},
                                   {"Hard", currency("gem", "", "gem_inline")},
                                   {"ManagerUpgrade", currency("card", "card_btn", "card_inline")}};
    defs.Resources = std::make_shared<Definitions::Resources::ProductionResourcesHolderDef>();
    Definitions::Resources::ProductionResourceDef stone;
    stone.Icon = "stone_icon";
    defs.Resources->Resources = {{"Stone", stone}};
    return defs;
}

} // namespace

TEST(UiHelper, SpriteNamesAndRichTextTags) {
    const auto defs = Defs();
    EXPECT_EQ(UiHelper::GetIconSpriteNameForCurrency(defs, "Soft"), "coin");
    EXPECT_EQ(UiHelper::GetButtonSpriteNameForCurrency(defs, "Soft"), "coin_btn");
    EXPECT_EQ(UiHelper::GetButtonSpriteNameForCurrency(defs, "Hard"), "gem");  // no button icon: the icon
    EXPECT_EQ(UiHelper::GetIconSpriteNameForResource(defs, "Stone"), "stone_icon");
    EXPECT_EQ(UiHelper::GetRichSpriteStringCurrency(defs, "Soft"), " <sprite name=coin_inline> ");
    // This currency's sprite is drawn at 150%, and the size is set back to 100% after it so that
    // the following text keeps its own size.
    EXPECT_EQ(UiHelper::GetRichSpriteStringCurrency(defs, "ManagerUpgrade"),
              " <size=150%><sprite name=card_inline><size=100%> ");
    // With an offset the tag is wrapped in voffset and has no spaces around it, unlike the plain
    // form above.
    EXPECT_EQ(UiHelper::GetRichSpriteStringCurrency(defs, "Hard", 0.15f), "<voffset=0.15em><sprite name=gem_inline></voffset>");
    // A third has no exact float, so this pins the printed form to seven digits and a leading
    // minus.
    EXPECT_EQ(UiHelper::GetRichSpriteStringCurrency(defs, "Hard", -1.0f / 3), "<voffset=-0.3333333em><sprite name=gem_inline></voffset>");
    EXPECT_EQ(UiHelper::GetRichSprite("x"), "<sprite name=x>");
    // Channels from 0 to 1 become two hex digits each, in the order red, green, blue, alpha: 1
    // gives FF and 0 gives 00.
    EXPECT_EQ(UiHelper::WrapStringRichColor("abc", {1, 0, 0, 1}), "<color=#FF0000FF>abc</color>");
    // A format placeholder in the text passes through untouched, so a caller can still fill it in
    // after colouring.
    EXPECT_EQ(UiHelper::WrapStringRichColor("{0} 12", UiColors::TextColorRed), "<color=#ED3714FF>{0} 12</color>");
    EXPECT_EQ(UiHelper::WrapStringRichColor("", UiColors::TextColorGreen), "<color=#008808FF></color>");
}

// An id missing from the definitions raises instead of giving back a blank sprite name.
TEST(UiHelper, UnknownIdsRaise) {
    const auto defs = Defs();
    EXPECT_THROW(UiHelper::GetIconSpriteNameForCurrency(defs, "Nope"), platform::KeyNotFoundException);
    EXPECT_THROW(UiHelper::GetRichSpriteStringCurrency(defs, "Nope"), platform::KeyNotFoundException);
    EXPECT_THROW(UiHelper::GetIconSpriteNameForResource(defs, "Nope"), platform::KeyNotFoundException);
}

TEST(UiColors, FixedColoursReadBackAsTheirHex) {
    EXPECT_EQ(UiHelper::WrapStringRichColor("", UiColors::PurchaseButtonUpperColor), "<color=#FFFFFFFF></color>");
    const std::pair<glm::vec4, const char*> cases[] = {
        {UiColors::TextColorDarkGray, "323232FF"},   {UiColors::TextColorUpgradeLightGreen, "ACFF6BFF"},
        {UiColors::RarityColorCommon, "8C949CFF"},   {UiColors::RarityColorRare, "2BA9A4FF"},
        {UiColors::RarityColorEpic, "E89522FF"},     {UiColors::RarityColorLegendary, "D94730FF"},
        {UiColors::RarityColorEvent, "FF9696FF"},
    };
    // Wrapping an empty text leaves just the tag pair, so the comparison is about the colour
    // alone.
    for (const auto& [color, hex] : cases)
        EXPECT_EQ(UiHelper::WrapStringRichColor("", color), std::string("<color=#") + hex + "></color>");
}
