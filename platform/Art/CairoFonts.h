#pragma once
// Cairo font faces over the interface's own font files (FreeType), so drawing text
// into sprites never goes through the system's font configuration: the same glyphs
// on every machine. Made on first use, kept for the process.
#include <cairo.h>

#include "Text/Font.h"

namespace platform::art {

// Null when the font file does not open (text shapes are then left out, logged).
cairo_font_face_t* CairoFace(text::FontWeight weight);

} // namespace platform::art
