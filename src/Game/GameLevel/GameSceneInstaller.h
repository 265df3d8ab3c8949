#pragma once
// The component of the game scene that hands the scene's placed objects to the
// logic. When the scene comes up it opens a child of the current game scope with
// itself registered; the session's scopes are built on top of it.
// The view fields (camera settings, building views, world point views) join with the
// world view.
#include "Scene/GameObject.h"

namespace Game {

class GameSceneInstaller : public platform::Component {
public:
    static constexpr const char* SceneName = "GameScene";

    // Registers the scene "GameScene" with its installer object; called once by the
    // composition root (scene builders are never registered statically).
    static void RegisterScene();

protected:
    void Awake() override;
};

} // namespace Game
