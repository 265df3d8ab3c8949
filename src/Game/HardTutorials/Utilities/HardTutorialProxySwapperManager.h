#pragma once
// Lifts interface elements above the tutorial fade: each element moves under a new parent
// while a placeholder of its size keeps its slot, and goes back exactly where and how it
// was. One set for the whole application, under string keys; the last lifted goes back first.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Core/Client/Managers/BaseManager.h"
#include "Gui/RectTransform.h"
#include "Scene/GameObject.h"

namespace Game::HardTutorials::Utilities {

class HardTutorialUiRectProxySwapper {
public:
    HardTutorialUiRectProxySwapper(platform::ui::RectTransform* targetRect, platform::Transform* newParent);
    ~HardTutorialUiRectProxySwapper();
    HardTutorialUiRectProxySwapper(const HardTutorialUiRectProxySwapper&) = delete;
    HardTutorialUiRectProxySwapper& operator=(const HardTutorialUiRectProxySwapper&) = delete;

    void SwapToNewParent();
    // The element back into its slot (when it still exists); the placeholder destroyed.
    void SwapBack();
    void UpdateTargetRectPos();
    platform::ui::RectTransform* ProxyRect() const { return _proxyRect; }

private:
    std::weak_ptr<platform::ui::RectTransform> _targetRect;
    platform::ui::RectTransform* _target = nullptr;
    platform::Transform* _newParent = nullptr;
    platform::GameObjectPtr _proxy;
    platform::ui::RectTransform* _proxyRect = nullptr;
    size_t _initialSiblingIndex = 0;
    glm::vec2 _initialAnchoredPos{0.0f}, _initialSizeDelta{0.0f}, _initialPivot{0.0f}, _initialAnchorMin{0.0f},
        _initialAnchorMax{0.0f};
    // Kept by hand: a parent change keeps the world scale, which would freeze a scale the
    // owner had mid-animation.
    glm::vec3 _initialLocalScale{1.0f};
    bool _swapped = false;
};

class HardTutorialProxySwapperManager : public Core::Client::BaseManager {
public:
    // "key {0} is already presented in {1}" when the key is lifted.
    void Swap(const std::string& key, platform::ui::RectTransform* targetRect, platform::Transform* newParent);
    // "key {0} is not presented in {1}" when it is not.
    void SwapBack(const std::string& key);
    void SwapBackAll();
    bool IsSwapped(const std::string& key) const { return _swappers.count(key) != 0; }
    size_t SwappedCount() const { return _swappers.size(); }

protected:
    void Init() override;
    void Uninit() override;

private:
    std::map<std::string, std::unique_ptr<HardTutorialUiRectProxySwapper>, std::less<>> _swappers;
    std::vector<std::string> _swapOrder;
};

} // namespace Game::HardTutorials::Utilities
