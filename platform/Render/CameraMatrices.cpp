#include "Render/CameraMatrices.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform::render {
namespace {

// The camera's own space looks along +z; GL's eye space along -z.
const glm::mat4 kFlipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));

} // namespace

glm::mat4 ViewMatrix(const Camera& camera) { return kFlipZ * camera.worldToCameraMatrix(); }

glm::mat4 ProjectionMatrix(const Camera& camera) { return camera.projectionMatrix() * kFlipZ; }

glm::mat4 ScreenProjection(int width, int height) {
    return glm::ortho(0.0f, static_cast<float>(width > 0 ? width : 1), 0.0f, static_cast<float>(height > 0 ? height : 1),
                      -1.0f, 1.0f);
}

} // namespace platform::render
