/*
 * Draws all sprites of a book onto one opaque contact sheet, each scaled to fit its cell with its
 * name beneath. Each sprite goes through SpriteBook::Draw, is wrapped as a Cairo surface and
 * painted into a grid filled row by row in book order. The finished sheet is copied out as an RGBA
 * bitmap.
 */
#include "Art/SpriteSheet.h"

#include <algorithm>
#include <memory>

#include <cairo.h>

#include "Art/CairoFonts.h"

namespace platform::art {

Bitmap DrawSpriteSheet(const SpriteBook& book, int columns) {
    constexpr int Cell = 144, Label = 18, Margin = 8;
    const int count = static_cast<int>(book.sprites().size());
    columns = std::max(columns, 1);
    // Rounds up so a partly filled last row counts: 10 sprites in 4 columns make 3 rows, and a
    // sheet of 592 by 502 pixels.
    const int rows = (count + columns - 1) / columns;
    const int width = columns * Cell + 2 * Margin, height = rows * (Cell + Label) + 2 * Margin;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    cairo_set_source_rgb(cr.get(), 0xF1 / 255.0, 0xE6 / 255.0, 0xD2 / 255.0);
    cairo_paint(cr.get());
    // Without a face the labels are still drawn, in Cairo's default font.
    if (cairo_font_face_t* face = CairoFace(text::FontWeight::Regular)) cairo_set_font_face(cr.get(), face);
    cairo_set_font_size(cr.get(), 10);
    for (int i = 0; i < count; ++i) {
        const SpriteEntry& entry = book.sprites()[static_cast<std::size_t>(i)];
        // In 4 columns, sprite 5 sits in the second column of the second row, at (152, 170).
        const int x = Margin + (i % columns) * Cell, y = Margin + (i / columns) * (Cell + Label);
        Bitmap b = book.Draw(entry);
        // The sprite's pixels as a Cairo surface (premultiplied BGRA in memory).
        const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, b.width);
        // The surface made below uses this memory without copying it, so `data` must outlive it;
        // being declared first, it is freed last.
        std::vector<unsigned char> data(static_cast<std::size_t>(stride) * static_cast<std::size_t>(b.height));
        for (int py = 0; py < b.height; ++py)
            for (int px = 0; px < b.width; ++px) {
                const std::uint8_t* p = b.At(px, py);
                unsigned char* o = data.data() + static_cast<std::size_t>(py) * static_cast<std::size_t>(stride) +
                                   static_cast<std::size_t>(px) * 4;
                o[0] = p[2];
                o[1] = p[1];
                o[2] = p[0];
                o[3] = p[3];
            }
        std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> sprite(
            cairo_image_surface_create_for_data(data.data(), CAIRO_FORMAT_ARGB32, b.width, b.height, stride),
            cairo_surface_destroy);
        // Shrinks large sprites but never enlarges small ones. A 256 by 128 sprite is drawn at
        // half size, 8 pixels from the left of its cell and 40 from the top.
        const double scale = std::min(1.0, 128.0 / std::max(b.width, b.height));
        cairo_save(cr.get());
        cairo_translate(cr.get(), x + (Cell - b.width * scale) / 2, y + (Cell - b.height * scale) / 2);
        cairo_scale(cr.get(), scale, scale);
        cairo_set_source_surface(cr.get(), sprite.get(), 0, 0);
        cairo_paint(cr.get());
        // Besides the scaling, this drops the context's hold on the sprite surface before its
        // pixels are freed.
        cairo_restore(cr.get());
        cairo_text_extents_t e;
        cairo_text_extents(cr.get(), entry.name.c_str(), &e);
        cairo_set_source_rgb(cr.get(), 0x2B / 255.0, 0x2F / 255.0, 0x3A / 255.0);
        // A name wider than its cell starts at the left edge and runs on to the right, instead of
        // being centred.
        cairo_move_to(cr.get(), x + std::max(0.0, (Cell - e.width) / 2), y + Cell + 10);
        cairo_show_text(cr.get(), entry.name.c_str());
    }
    cairo_surface_flush(surface.get());
    Bitmap out;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = data + static_cast<std::ptrdiff_t>(y) * stride + x * 4;
            std::uint8_t* o = out.At(x, y);
            o[0] = p[2];
            o[1] = p[1];
            o[2] = p[0];
            // The background was painted opaque over the whole sheet, so no transparency is left
            // to carry over.
            o[3] = 255;
        }
    return out;
}

} // namespace platform::art
