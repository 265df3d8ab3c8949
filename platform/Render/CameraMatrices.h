#pragma once
// The matrices a camera draws with. A camera looks along its local +z with +y up and
// +x to the right (Scene/Camera.h); GL's eye space looks along -z, so the view
// matrix is the inverse of the camera's world transform with z turned round.
// Clip space is GL's (depth -1..1).
#include <glm/mat4x4.hpp>

#include "Scene/Camera.h"

namespace platform::render {

glm::mat4 ViewMatrix(const Camera& camera);
// Perspective by the vertical field of view, or orthographic by orthographicSize
// (half the height), with the camera's pixel size giving the aspect.
glm::mat4 ProjectionMatrix(const Camera& camera);
inline glm::mat4 ViewProjectionMatrix(const Camera& camera) { return ProjectionMatrix(camera) * ViewMatrix(camera); }
// The interface camera: pixels, (0, 0) at the bottom left of a width x height screen.
glm::mat4 ScreenProjection(int width, int height);

} // namespace platform::render
