#pragma once

namespace platform {

// The components a world scene file may name: "SceneMarker", "BoxCollider",
// "SphereCollider", "CapsuleCollider" (Layer by name or number), "NavMeshObstacle",
// "Animator" (Controller: a file of assets/Animations), "ParticleSystem" (Effect: a
// file of assets/Effects, built with its child systems) and "Model" (Name: a model
// description of assets/Models, built into the object).
void RegisterWorldSceneComponents();

} // namespace platform
