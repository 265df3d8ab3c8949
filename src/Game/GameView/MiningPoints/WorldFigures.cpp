/*
 * Builds world figures as a root with a separate model child, and computes upright headings for
 * them. Create prefers a clone of the preloaded template and falls back to the model library, so
 * callers get the same two-level structure either way.
 */
#include "Game/GameView/MiningPoints/WorldFigures.h"

#include <glm/geometric.hpp>

#include "Animation/Animator.h"
#include "Scene/Templates.h"
#include "Log/Log.h"
#include "Models/ModelLibrary.h"

namespace Game::WorldFigures {

platform::GameObject* Create(const Core::Client::ResourceManager* resources, const std::string& templateName,
                             const std::string& animatorController, platform::Transform* parent) {
    platform::GameObjectPtr root = platform::GameObject::Create(templateName + "(View)", parent);
    platform::GameObjectPtr model;
    std::shared_ptr<platform::GameObject> prototype;
    if (resources) prototype = resources->LoadResourcePreloaded<platform::GameObject>(templateName);
    if (prototype) {
        model = platform::Instantiate(*prototype, &root->transform());
        // Switches the clone on whatever the active state of its prototype.
        model->SetActive(true);
    } else {
        model = platform::GameObject::Create(templateName, &root->transform());
        // With no model of that name the child stays empty, but the caller still gets a usable
        // root.
        if (platform::ModelLibrary::Shared().Has(templateName)) platform::ModelLibrary::Shared().BuildInto(templateName, *model);
        else platform::Log::ForContext("WorldFigures").Warning("No model {template} for a figure", templateName);
    }
    model->SetName("Model");
    if (!animatorController.empty()) model->AddComponent<platform::Animator>()->SetController(animatorController);
    return root.get();
}

glm::quat LookAlongFlat(const glm::vec3& direction) {
    const glm::vec3 flat(direction.x, 0.0f, direction.z);
    // A horizontal length of 0.00001 or less, as for (0, 5, 0), has no usable heading and cannot
    // be normalised reliably, so the identity rotation is returned.
    if (glm::dot(flat, flat) <= 1e-10f) return glm::quat(1, 0, 0, 0);
    return glm::quatLookAtLH(glm::normalize(flat), glm::vec3(0, 1, 0));
}

} // namespace Game::WorldFigures
