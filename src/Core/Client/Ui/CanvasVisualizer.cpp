/*
 * Builds one stretched canvas per layer and keeps the scene objects in step with the layer
 * histories. An add event puts the new view on its layer's canvas; after that, and after a remove
 * event, the blocker, the newest fade and the hidden views are worked out afresh from the whole
 * history. Layers rank by their place in the collection's order settings, so they must be added
 * before views are shown on them. A tap on the blocker is passed to the view it lies under.
 */
#include "Core/Client/Ui/CanvasVisualizer.h"

#include "Scene/Layers.h"
#include "Gui/Canvas.h"
#include "Gui/RectTransform.h"

namespace Core::Client::Ui {
namespace {

// Puts `moved` directly before `target` among the target's siblings.
void PlaceDirectlyBelow(platform::Transform& moved, platform::Transform& target) {
    // Sibling indices can only be compared under one parent, so the move to the target's parent
    // comes first.
    if (moved.parent() != target.parent()) moved.SetParent(target.parent(), true);
    const size_t movedIndex = moved.GetSiblingIndex();
    size_t targetIndex = target.GetSiblingIndex();
    // Taking `moved` out shifts later siblings down by one. From 1 to a target at 4, the target
    // slides to 3, so `moved` goes to 3 and the target ends at 4. From 5 to a target at 2 nothing
    // shifts, and index 2 is right as it is.
    if (movedIndex < targetIndex) --targetIndex;
    moved.SetSiblingIndex(targetIndex);
}

// The blocker and the fades lie over the whole layer, wherever they were before.
void FillParent(platform::Transform& t) {
    if (auto* rect = platform::ui::RectTransform::Of(t)) rect->StretchToParent();
}

void ForEachInHierarchy(platform::Transform& root, const std::function<void(platform::Transform&)>& visit) {
    visit(root);
    for (platform::Transform* child : root.children()) ForEachInHierarchy(*child, visit);
}

} // namespace

// The order of calls sets the rank: a layer added later counts as higher for the blocker, the fade
// and the hiding pass.
void CanvasLayerCollection::AddLayer(const std::string& name) {
    auto go = platform::GameObject::Create(name, &transform());
    go->SetLayer(platform::Layers::UI);
    auto* rect = go->AddComponent<platform::ui::RectTransform>();
    // Anchors in opposite corners with zero offsets make the canvas follow its parent's size.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
    go->transform().SetLocalScale(glm::vec3(1.0f));
    go->AddComponent<platform::ui::Canvas>();
    _orderSettings.push_back(DrawOrderSettings{name, &go->transform()});
    go->AddComponent<platform::ui::GraphicRaycaster>();
}

// Null for a name that was never added; with a repeated name the first entry wins.
platform::Transform* CanvasLayerCollection::GetRoot(const std::string& layer) const {
    for (const auto& s : _orderSettings)
        if (s.Layer == layer) return s.Root;
    return nullptr;
}

// The blocker object must be set on the collection before this runs, since its clicks are
// subscribed to here and nowhere else. The history must outlive the visualizer, because Uninit
// still uses it.
CanvasVisualizer::CanvasVisualizer(CanvasLayerCollection* layers, LayersHistory* history)
    : _layers(layers), _layersObject(layers->gameObjectRef()), _history(history) {
    _history->OnAddHistory.Subscribe(this, &CanvasVisualizer::HandleAddHistory);
    _history->OnRemoveHistory.Subscribe(this, &CanvasVisualizer::HandleRemoveHistory);
    if (InputBlocker* blocker = _layers->Blocker()) blocker->OnClick.Subscribe(this, &CanvasVisualizer::HandleInputBlockerClick);
    _subscribed = true;
}

CanvasVisualizer::~CanvasVisualizer() { Uninit(); }

void CanvasVisualizer::Uninit() {
    // The flag lets an explicit Uninit be followed by the destructor without unsubscribing twice.
    if (!_subscribed) return;
    _subscribed = false;
    _history->OnAddHistory.Unsubscribe(this, &CanvasVisualizer::HandleAddHistory);
    _history->OnRemoveHistory.Unsubscribe(this, &CanvasVisualizer::HandleRemoveHistory);
    // The interface's objects may already be gone (a restart destroys them first).
    auto layersObject = _layersObject.lock();
    // `_layers` is a plain pointer to a component of this object, so it may be followed only once
    // the object is known to exist.
    if (!layersObject || layersObject->IsDestroyed()) return;
    if (InputBlocker* blocker = _layers->Blocker()) blocker->OnClick.Unsubscribe(this, &CanvasVisualizer::HandleInputBlockerClick);
}

void CanvasVisualizer::HandleAddHistory(HistoryElementPtr element) {
    const std::string& layer = element->ShowOptions().Layer;
    platform::Transform& view = element->View()->transform();
    view.SetParent(_layers->GetRoot(layer), false);
    view.SetLocalPosition(glm::vec3(0.0f));
    view.SetLocalScale(glm::vec3(1.0f));
    view.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The last sibling lies above the older views of the layer, matching the history, where the
    // newest element is at the back.
    view.SetAsLastSibling();
    // Nested canvases that sort on their own take the layer of the view they belong to.
    ForEachInHierarchy(view, [&](platform::Transform& t) {
        // This leaves out the one object; the walk still goes on into its children.
        if (!t.gameObject().activeSelf()) return;
        if (auto* canvas = t.gameObject().GetComponent<platform::ui::Canvas>();
            canvas && canvas->overrideSorting() && canvas->isActiveAndEnabled())
            canvas->SetSortingLayerName(layer);
    });
    UpdateBackgroundEffects();
}

void CanvasVisualizer::HandleRemoveHistory() { UpdateBackgroundEffects(); }

void CanvasVisualizer::UpdateBackgroundEffects() {
    const HistoryElementPtr blocker = BlockerOwner();
    HistoryElementPtr fade;
    // Each match overwrites the one before, so the last stands: the newest fade of the highest
    // layer that has one.
    for (const auto& settings : _layers->OrderSettings())
        for (const auto& e : _history->GetLayerHistory(settings.Layer))
            if (e->WidgetBackgroundFade()) fade = e;
    platform::GameObject* blockerObject = _layers->InputBlockerObject();
    if (blocker && blockerObject) {
        PlaceDirectlyBelow(blockerObject->transform(), blocker->View()->transform());
        FillParent(blockerObject->transform());
    }
    // The fade is placed after the blocker, so when one view owns both, the siblings end up as
    // blocker, fade, view.
    if (fade) {
        platform::GameObject& fadeObject = fade->WidgetBackgroundFade()->gameObject();
        fadeObject.SetActive(true);
        PlaceDirectlyBelow(fadeObject.transform(), fade->View()->transform());
        FillParent(fadeObject.transform());
    }
    if (blockerObject) blockerObject->SetActive(blocker != nullptr);
    // Has to come last: the fade switched on above may belong to a view that a higher one hides,
    // and this pass switches it off again.
    UpdateHidings();
}

// Walks from the newest view of the highest layer downwards. The flag is read after the view is
// set, so a hiding view stays visible itself: with A, B, C oldest first and HidePrevious on B, C
// and B are active, while A and all lower layers are off. Once B closes, the next pass brings A
// back. Fades are only switched off here.
void CanvasVisualizer::UpdateHidings() {
    bool visible = true;
    const auto& order = _layers->OrderSettings();
    for (auto layer = order.rbegin(); layer != order.rend(); ++layer) {
        auto& list = _history->GetLayerHistory(layer->Layer);
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            const HistoryElementPtr& e = *it;
            if (e->View()) e->View()->gameObject().SetActive(visible);
            if (!visible && e->WidgetBackgroundFade()) e->WidgetBackgroundFade()->gameObject().SetActive(false);
            if (HasFlag(e->ShowOptions().Flags, ShowFlags::HidePrevious)) visible = false;
        }
    }
}

// Only the view the blocker lies under is asked, and only when it closes on a tap outside:
// a tap must never close a dialog hidden below a view that blocks without being closeable.
void CanvasVisualizer::HandleInputBlockerClick() {
    HistoryElementPtr owner = BlockerOwner();
    if (!owner || !HasFlag(owner->ShowOptions().Flags, ShowFlags::BackgroundCloseable)) return;
    // The tap arrives as a back press, so the view itself decides what to do; a view that does not
    // process back presses ignores it.
    if (auto* processor = dynamic_cast<IBackPressedProcessor*>(owner->View())) processor->NotifyBackPressed();
}

// Going upwards and overwriting leaves the topmost match, or null when no view blocks.
HistoryElementPtr CanvasVisualizer::BlockerOwner() {
    HistoryElementPtr blocker;
    for (const auto& settings : _layers->OrderSettings())
        for (const auto& e : _history->GetLayerHistory(settings.Layer))
            if (HasFlag(e->ShowOptions().Flags, ShowFlags::BlockBackground)) blocker = e;
    return blocker;
}

void CanvasViewCreator::RegisterViewCreator(const std::string& name, WidgetBase* context) {
    auto settings = std::make_shared<ScenePoolSettings>();
    // A template without UiViewSettings keeps the defaults of ScenePoolSettings.
    if (auto* viewSettings = context->gameObject().GetComponent<UiViewSettings>()) {
        settings->Pooling = viewSettings->Pooling;
        settings->PreloadCount = viewSettings->PreloadCount;
    }
    settings->Context = PoolTarget(context);
    settings->Root = _poolContainer ? &_poolContainer->transform() : nullptr;
    _poolManager->CreatePool<WidgetBase>(name, settings);
}

} // namespace Core::Client::Ui
