#pragma once
// Whether the interface hides the whole screen this frame: a canvas draws a plain opaque
// rectangle (an Image without a sprite, its colour and groups at full alpha, unclipped,
// not rotated) over every pixel. The world drawn to the screen under it never shows, so
// the world pass leaves it out (a loader screen over a loading world).
namespace platform {

bool InterfaceCoversScreen(int width, int height);

} // namespace platform
