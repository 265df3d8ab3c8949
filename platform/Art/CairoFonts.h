#pragma once
// Cairo font faces over the interface's own font files (FreeType), so drawing text
// into sprites never goes through the system's font configuration: the same glyphs
// on every machine. Made on first use, kept for the process. Any thread may ask once the
// face was made; making it reads the interface's fonts (text::Fonts), which belong to
// the thread that lays out text.
#include <cairo.h>

#include "Text/Font.h"

namespace platform::art {

// Null when the font file does not open (text shapes are then left out, logged).
cairo_font_face_t* CairoFace(text::FontWeight weight);

} // namespace platform::art
