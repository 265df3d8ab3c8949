/*
 * Lifts interface elements to another parent and puts them back, with a placeholder holding each
 * slot meanwhile. A swapper handles one element: it records the layout when built, gives it to the
 * placeholder on the lift and to the element on the return. The manager owns the swappers in a map
 * by key and keeps the order of lifts in a separate list; both have to change together, so that
 * putting everything back can run from the last lift to the first.
 */
#include "Game/HardTutorials/Utilities/HardTutorialProxySwapperManager.h"

#include "Base/Exceptions.h"
#include "Base/TypeName.h"
#include "Gui/Layout.h"

namespace Game::HardTutorials::Utilities {

// The rectangle must not be null, as it is used already in the initializer list. The layout is
// recorded here and not at the lift, so build the swapper right before SwapToNewParent. The raw
// pointer may be used only after the weak reference shows that the element still exists.
HardTutorialUiRectProxySwapper::HardTutorialUiRectProxySwapper(platform::ui::RectTransform* targetRect,
                                                               platform::Transform* newParent)
    : _targetRect(targetRect->gameObject().ComponentRef(targetRect)), _target(targetRect), _newParent(newParent) {
    platform::Transform& t = targetRect->transform();
    _initialSiblingIndex = t.GetSiblingIndex();
    _initialAnchoredPos = targetRect->anchoredPosition();
    _initialSizeDelta = targetRect->sizeDelta();
    _initialPivot = targetRect->pivot();
    _initialAnchorMin = targetRect->anchorMin();
    _initialAnchorMax = targetRect->anchorMax();
    _initialLocalScale = t.localScale();
    _proxy = platform::GameObject::Create(targetRect->gameObject().name());
    _proxyRect = platform::ui::RectTransform::Require(*_proxy);
}

// A step stopped while its element is lifted still puts it back.
HardTutorialUiRectProxySwapper::~HardTutorialUiRectProxySwapper() { SwapBack(); }

void HardTutorialUiRectProxySwapper::SwapToNewParent() {
    if (_targetRect.expired()) return;
    platform::Transform& t = _target->transform();
    platform::Transform& proxy = _proxyRect->transform();
    // The placeholder joins the element's current parent without keeping its world place, since
    // its local values are all set below.
    proxy.SetParent(t.parent(), false);
    proxy.SetLocalScale(_initialLocalScale);
    _proxyRect->SetPivot(_initialPivot);
    _proxyRect->SetSizeDelta(_initialSizeDelta);
    // The placeholder takes the element's index and pushes it one further. With siblings A, B, C
    // and B lifted, the order becomes A, placeholder, B, C and, once B leaves, A, placeholder, C.
    proxy.SetSiblingIndex(_initialSiblingIndex);
    _proxyRect->SetAnchors(_initialAnchorMin, _initialAnchorMax);
    _proxyRect->SetAnchoredPosition(_initialAnchoredPos);
    // A layout group sizes children by their preferred size, so the placeholder asks for the
    // element's and the neighbours do not close the gap.
    auto* layout = _proxy->AddComponent<platform::ui::LayoutElement>();
    layout->SetPreferredHeight(_initialSizeDelta.y);
    layout->SetPreferredWidth(_initialSizeDelta.x);
    // Keeps the element at its world position under the new parent; becoming the last sibling then
    // draws it over the others there.
    t.SetParent(_newParent, true);
    t.SetLocalScale(_initialLocalScale);
    t.SetAsLastSibling();
    _swapped = true;
}

void HardTutorialUiRectProxySwapper::SwapBack() {
    // An element that someone else moved while it was lifted (its dialog closed and the pool
    // took it back) is left where it now belongs.
    if (_swapped && !_targetRect.expired() && _proxy && !_proxy->IsDestroyed() && _target->transform().parent() == _newParent) {
        platform::Transform& t = _target->transform();
        platform::Transform& proxy = _proxyRect->transform();
        // The parent is taken from the placeholder, so the element returns to wherever its slot is
        // now.
        platform::Transform* oldParent = proxy.parent();
        t.SetParent(oldParent, true);
        // The placeholder leaves before the index is set, so the index counts real siblings only:
        // A, C, B with B set to index 1 gives A, B, C.
        proxy.SetParent(nullptr, false);
        t.SetSiblingIndex(_initialSiblingIndex);
        t.SetLocalScale(_initialLocalScale);
        // These recorded values replace the world position kept by the parent change, so the
        // element lands in its slot and not where it was shown while lifted.
        _target->SetAnchors(_initialAnchorMin, _initialAnchorMax);
        _target->SetPivot(_initialPivot);
        _target->SetSizeDelta(_initialSizeDelta);
        _target->SetAnchoredPosition(_initialAnchoredPos);
    }
    // Reached in every case, so a second call or the destructor finds nothing to do. The
    // placeholder is gone after this, and another lift needs a new swapper.
    _swapped = false;
    if (_proxy && !_proxy->IsDestroyed()) platform::GameObject::Destroy(_proxy.get());
    _proxy = nullptr;
    _proxyRect = nullptr;
}

// Moves the lifted element to where its placeholder is now, for a slot that shifted after the
// lift. Does nothing once the element or the placeholder is gone.
void HardTutorialUiRectProxySwapper::UpdateTargetRectPos() {
    if (_targetRect.expired() || !_proxyRect) return;
    _target->transform().SetPosition(_proxyRect->transform().position());
}

void HardTutorialProxySwapperManager::Init() {
    _swappers.clear();
    _swapOrder.clear();
}

void HardTutorialProxySwapperManager::Uninit() {
    // Nothing may stay under a fade that outlives no one.
    SwapBackAll();
    _swappers.clear();
    _swapOrder.clear();
}

void HardTutorialProxySwapperManager::Swap(const std::string& key, platform::ui::RectTransform* targetRect,
                                           platform::Transform* newParent) {
    // Both checks come before any change, so a throw leaves the map and the order as they were.
    if (_swappers.count(key))
        throw platform::ArgumentException("key " + key + " is already presented in " +
                                          platform::QualifiedTypeName<HardTutorialProxySwapperManager>());
    if (!targetRect || !newParent) throw platform::ArgumentNullException(!targetRect ? "targetRect" : "newParent");
    _swapOrder.push_back(key);
    auto& swapper = _swappers[key] = std::make_unique<HardTutorialUiRectProxySwapper>(targetRect, newParent);
    swapper->SwapToNewParent();
}

// Strict about unknown keys, where SwapBackAll passes over them.
void HardTutorialProxySwapperManager::SwapBack(const std::string& key) {
    auto it = _swappers.find(key);
    if (it == _swappers.end())
        throw platform::ArgumentException("key " + key + " is not presented in " +
                                          platform::QualifiedTypeName<HardTutorialProxySwapperManager>());
    it->second->SwapBack();
    _swappers.erase(it);
    // A key put back alone leaves the order too, so a later lift under it goes back in turn.
    std::erase(_swapOrder, key);
}

// Lifts of a, b and c go back as c, b, a. Safe to call with nothing lifted.
void HardTutorialProxySwapperManager::SwapBackAll() {
    while (!_swapOrder.empty()) {
        // The key is moved out first, because removing the entry destroys the string in the list.
        std::string key = std::move(_swapOrder.back());
        _swapOrder.pop_back();
        auto it = _swappers.find(key);
        if (it == _swappers.end()) continue;
        it->second->SwapBack();
        _swappers.erase(it);
    }
}

} // namespace Game::HardTutorials::Utilities
