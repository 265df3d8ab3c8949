/*
 * Looks for one interface rectangle that alone hides the screen, stopping at the first found. Each
 * test in Covers can only reject, so an unclear case counts as not covering; several rectangles
 * that cover the screen together are not recognised.
 */
#include "Render/World/ScreenCover.h"

#include "Gui/Canvas.h"
#include "Gui/Graphic.h"

namespace platform {
namespace {

bool Covers(const ui::DrawItem& item, float width, float height) {
    if (!item.graphic || item.graphic->kind() != ui::GraphicKind::Image) return false;
    const auto& image = static_cast<const ui::Image&>(*item.graphic);
    // Only the plain white picture is known to be opaque in every texel, and only a simple
    // one fills its whole rectangle (keeping the aspect would shrink it).
    if (!image.spriteName().empty() || image.type() != ui::ImageType::Simple || image.preserveAspect()) return false;
    if (!(item.color.a >= 1.0f)) return false;
    const glm::mat4& m = item.localToWorld;
    // The matrix is indexed by column, then row. With no rotation or skew and a last row that
    // leaves w at 1, two opposite corners describe the whole rectangle without a divide.
    if (m[0][1] != 0.0f || m[1][0] != 0.0f || m[0][3] != 0.0f || m[1][3] != 0.0f || m[3][3] != 1.0f) return false;
    const glm::vec4 a = m * glm::vec4(item.rect.x, item.rect.y, 0.0f, 1.0f);
    const glm::vec4 b = m * glm::vec4(item.rect.x + item.rect.width, item.rect.y + item.rect.height, 0.0f, 1.0f);
    // Accepts the corners in either order, since a negative scale swaps them.
    auto spans = [](float p, float q, float size) { return (p <= 0.0f && q >= size) || (q <= 0.0f && p >= size); };
    if (!spans(a.x, b.x, width) || !spans(a.y, b.y, height)) return false;
    if (item.clipped) {
        const ui::Rect& c = item.clipRect;
        if (!(c.x <= 0.0f && c.y <= 0.0f && c.x + c.width >= width && c.y + c.height >= height)) return false;
    }
    return true;
}

} // namespace

bool InterfaceCoversScreen(int width, int height) {
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    for (const ui::Canvas* canvas : ui::CanvasSystem::DrawOrder())
        for (const ui::DrawItem& item : canvas->drawItems())
            if (Covers(item, w, h)) return true;
    return false;
}

} // namespace platform
