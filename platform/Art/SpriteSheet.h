#pragma once
// A contact sheet of every sprite of a book with its name under it, on paper: for
// designers to see the whole set at once (docs/images/sprites.png).
#include "Art/SpriteBook.h"

namespace platform::art {

// Opaque RGBA, rows top down; sprites are shown at most 128 px wide.
Bitmap DrawSpriteSheet(const SpriteBook& book, int columns = 12);

} // namespace platform::art
