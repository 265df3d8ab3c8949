#include "Render/CameraMatrices.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform::render {

glm::mat4 ViewMatrix(const Camera& camera) {
    const Transform& t = camera.transform();
    glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 ProjectionMatrix(const Camera& camera) {
    float aspect = camera.aspect();
    if (camera.orthographic()) {
        float h = camera.orthographicSize();
        return glm::ortho(-h * aspect, h * aspect, -h, h, camera.nearClipPlane(), camera.farClipPlane());
    }
    return glm::perspective(glm::radians(camera.fieldOfView()), aspect, camera.nearClipPlane(), camera.farClipPlane());
}

glm::mat4 ScreenProjection(int width, int height) {
    return glm::ortho(0.0f, static_cast<float>(width > 0 ? width : 1), 0.0f, static_cast<float>(height > 0 ? height : 1),
                      -1.0f, 1.0f);
}

} // namespace platform::render
