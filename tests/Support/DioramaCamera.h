#pragma once
// The camera of the art direction for tests and benchmarks that draw the world:
// orthographic, 50 degrees down and 45 degrees round, `distance` back from `target`.
//   platform::Camera* cam = Testing::DioramaCamera(55.0f, 120.0f, 400.0f);
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Scene/Camera.h"
#include "Scene/GameObject.h"

namespace Testing {

inline platform::Camera* DioramaCamera(float orthographicSize, float distance, float farClip, glm::vec3 target = glm::vec3(0.0f)) {
    auto go = platform::GameObject::Create("MainCamera");
    const glm::quat q =
        glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0));
    go->transform().SetLocalRotation(q);
    go->transform().SetLocalPosition(target - q * glm::vec3(0, 0, 1) * distance);
    auto* cam = go->AddComponent<platform::Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(orthographicSize);
    cam->SetClipPlanes(1.0f, farClip);
    return cam;
}

} // namespace Testing
