/*
 * Shows and hides one child sprite above a figure on two events from its ManagerView. Awake
 * creates the sprite switched off, and Show and Hide use it without a check, so Awake must have
 * run before the first event arrives.
 */
#include "Game/GameView/Managers/ManagerEmojiView.h"

#include <array>
#include <string>

#include "Scene/Layers.h"

namespace Game {
namespace {

// Built once on the first call. Index 0 holds "Emoji_1", so an index is one less than the number
// in its name.
const std::array<std::string, ManagerEmojiView::EmojiCount>& EmojiSprites() {
    static const std::array<std::string, ManagerEmojiView::EmojiCount> names = [] {
        std::array<std::string, ManagerEmojiView::EmojiCount> list;
        for (size_t i = 0; i < list.size(); ++i) list[i] = "Emoji_" + std::to_string(i + 1);
        return list;
    }();
    return names;
}

} // namespace

void ManagerEmojiView::Awake() {
    auto go = platform::GameObject::Create("Emoji", &transform());
    go->SetLayer(platform::Layers::WorldUi);
    go->transform().SetLocalPosition({0, Rise, 0});
    _sprite = go->AddComponent<platform::SpriteRenderer>();
    _sprite->SetSize({Size, Size});
    _sprite->SetFaceCamera(true);
    _sprite->SetEnabled(false);
}

void ManagerEmojiView::Listen(ManagerView& figure) {
    figure.OnShowEmoji.Subscribe(this, &ManagerEmojiView::Show);
    figure.OnHideEmoji.Subscribe(this, &ManagerEmojiView::Hide);
}

void ManagerEmojiView::Show() {
    platform::IRandom& random = _random ? *_random : platform::Random::Shared();
    const auto& names = EmojiSprites();
    // The upper bound is excluded, so draws run from 0 to 5 and stay inside the array. The same
    // emoji may come twice in a row.
    _sprite->SetSprite(names[static_cast<size_t>(random.Range(0, EmojiCount))]);
    _sprite->SetEnabled(true);
}

void ManagerEmojiView::Hide() { _sprite->SetEnabled(false); }

} // namespace Game
