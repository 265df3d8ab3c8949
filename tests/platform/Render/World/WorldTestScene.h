#pragma once
// A tiny world for the renderer's tests: a camera looking down at the origin and
// helpers that place mesh renderers.
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Backend/FrameLoop.h"
#include "Render/World/Renderer.h"
#include "Scene/Camera.h"

namespace world_test {

inline platform::MeshPtr Triangle(const std::string& name = "Triangle") {
    auto mesh = std::make_shared<platform::Mesh>(name);
    mesh->SetVertices({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0, 0, 0.5f}});
    mesh->SetTriangles({0, 2, 1});
    mesh->RecalculateFlatNormals();
    return mesh;
}

inline platform::ShaderPtr LitShader() {
    return std::make_shared<platform::Shader>("Test/Lit", std::vector<std::string>{"Forward"});
}

// An orthographic camera 10 units above the origin looking down, seeing x in [-10, 10]
// and z in [-5, 5].
inline platform::Camera* TopCamera(const std::string& name = "MainCamera") {
    auto go = platform::GameObject::Create(name);
    go->transform().SetLocalPosition({0, 10, 0});
    go->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    auto* cam = go->AddComponent<platform::Camera>();
    cam->SetPixelSize(200, 100);
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    cam->SetClipPlanes(0.5f, 100);
    return cam;
}

inline platform::MeshRenderer* Place(const platform::MeshPtr& mesh, const platform::MaterialPtr& material,
                                     glm::vec3 at, int layer = 0, const std::string& name = "Prop") {
    auto go = platform::GameObject::Create(name);
    go->transform().SetLocalPosition(at);
    go->SetLayer(layer);
    return go->AddComponent<platform::MeshRenderer>(mesh, material);
}

struct SceneGuard {
    ~SceneGuard() {
        platform::FrameLoop::Reset();
        platform::Shader::ClearGlobals();
    }
};

} // namespace world_test
