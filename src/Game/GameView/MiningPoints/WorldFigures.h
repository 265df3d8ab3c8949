#pragma once
// The moving figures of the world (ships, manager figures, cleaning robots): a root object
// that the view moves, with the model cloned from its preloaded template as the child
// "Model", which carries the animator (an animator poses its own object, so it never sits
// on the object the view moves).
//   platform::GameObject* ship = WorldFigures::Create(resources, "Ship", "Ship", parent);
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Core/Client/ResourceStorage/ResourceManager.h"
#include "Scene/GameObject.h"

namespace Game::WorldFigures {

// The template comes from the resource manager (preloaded with the scene's templates);
// without one (tests that build no loading pipeline) the model description of that name
// is built directly. An empty controller adds no animator.
platform::GameObject* Create(const Core::Client::ResourceManager* resources, const std::string& templateName,
                             const std::string& animatorController, platform::Transform* parent);

// The upright rotation looking along the direction's horizontal part (none for a vertical one).
glm::quat LookAlongFlat(const glm::vec3& direction);

} // namespace Game::WorldFigures
