#pragma once
// The fixed text and rarity colours of the interface (RGBA, 0..1).
#include <cstdint>

#include <glm/vec4.hpp>

namespace Ui {

class UiColors {
public:
    static constexpr glm::vec4 FromRgba(uint32_t rgba) {
        return {static_cast<float>(rgba >> 24 & 0xFF) / 255.0f, static_cast<float>(rgba >> 16 & 0xFF) / 255.0f,
                static_cast<float>(rgba >> 8 & 0xFF) / 255.0f, static_cast<float>(rgba & 0xFF) / 255.0f};
    }

    static inline const glm::vec4 PurchaseButtonUpperColor = FromRgba(0xFFFFFFFF);
    // Held amount against a need: enough.
    static inline const glm::vec4 TextColorGreen = FromRgba(0x008808FF);
    // An ingredient amount shown without the held count.
    static inline const glm::vec4 TextColorDarkGray = FromRgba(0x323232FF);
    static inline const glm::vec4 TextColorUpgradeLightGreen = FromRgba(0xACFF6BFF);
    // Held amount against a need: short.
    static inline const glm::vec4 TextColorRed = FromRgba(0xED3714FF);
    static inline const glm::vec4 RarityColorCommon = FromRgba(0x8C949CFF);
    static inline const glm::vec4 RarityColorRare = FromRgba(0x2BA9A4FF);
    static inline const glm::vec4 RarityColorEpic = FromRgba(0xE89522FF);
    static inline const glm::vec4 RarityColorLegendary = FromRgba(0xD94730FF);
    static inline const glm::vec4 RarityColorEvent = FromRgba(0xFF9696FF);
};

} // namespace Ui
