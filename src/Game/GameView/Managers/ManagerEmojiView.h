#pragma once
// The emoji over a manager figure: a bubble facing the camera above the head, shown while
// the figure's view raises OnShowEmoji and hidden on OnHideEmoji; each showing draws one
// of the emoji sprites ("Emoji_1" .. "Emoji_6") at random.
//   figure->AddComponent<ManagerEmojiView>()->Listen(*managerView);
#include "Game/GameView/Managers/ManagerView.h"
#include "Random/Random.h"
#include "Render/World/Renderer.h"
#include "Scene/GameObject.h"

namespace Game {

class ManagerEmojiView : public platform::Component {
public:
    static constexpr int EmojiCount = 6;
    // Above the figure's head (about 1.9 units tall).
    static constexpr float Rise = 2.55f;
    static constexpr float Size = 0.9f;

    // The draws of the emoji (tests replay them).
    explicit ManagerEmojiView(platform::IRandom* random = nullptr) : _random(random) {}

    // Both live on the figure's object and go with it.
    void Listen(ManagerView& figure);
    void Show();
    void Hide();

    platform::SpriteRenderer* Sprite() const { return _sprite; }

protected:
    void Awake() override;

private:
    platform::SpriteRenderer* _sprite = nullptr;
    platform::IRandom* _random = nullptr;
};

} // namespace Game
