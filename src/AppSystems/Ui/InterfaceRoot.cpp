/*
 * Builds the persistent interface objects: the main canvas with its layers and input blocker, a
 * second canvas for effects, and the pool container. Create can be called again: while the canvas
 * and the pool are both alive it returns them, otherwise it builds a new set and remembers that.
 */
#include "AppSystems/Ui/InterfaceRoot.h"

#include "AppSystems/Ui/UiManager.h"
#include "Scene/Layers.h"
#include "Gui/Canvas.h"
#include "Gui/Graphic.h"
#include "Gui/RectTransform.h"

namespace AppSystems {
namespace {

// Both canvases are made here, so they share one reference resolution and differ only in name and
// sorting order.
platform::GameObject* RootCanvas(const char* name, int sortingOrder) {
    auto go = platform::GameObject::Create(name);
    go->SetLayer(platform::Layers::UI);
    go->AddComponent<platform::ui::RectTransform>();
    go->AddComponent<platform::ui::Canvas>()->SetSortingOrder(sortingOrder);
    go->AddComponent<GameCanvasScaler>()->SetReferenceResolution(InterfaceRoot::ReferenceWidth, InterfaceRoot::ReferenceHeight);
    platform::GameObject::DontDestroyOnLoad(go.get());
    return go.get();
}

} // namespace

InterfaceRoot::Objects InterfaceRoot::Create() {
    // Kept from the last start; a restart destroys the objects, and they are made again.
    static platform::GameObjectRef s_canvas, s_pool;
    auto canvasObject = s_canvas.lock();
    auto poolObject = s_pool.lock();
    if (canvasObject && !canvasObject->IsDestroyed() && poolObject && !poolObject->IsDestroyed())
        return Objects{canvasObject->GetComponent<Core::Client::Ui::CanvasLayerCollection>(), poolObject.get()};

    platform::GameObject* canvas = RootCanvas("Canvas", 0);
    auto* layers = canvas->AddComponent<Core::Client::Ui::CanvasLayerCollection>();
    // Order 100 against 0 draws this canvas above the main one.
    RootCanvas("CanvasEffects", 100);

    // A clear full-screen graphic that catches taps below the newest blocking view.
    auto blocker = platform::GameObject::Create("InputBlocker", &canvas->transform());
    blocker->SetLayer(platform::Layers::UI);
    blocker->AddComponent<platform::ui::RectTransform>()->StretchToParent();
    blocker->AddComponent<platform::ui::Image>()->SetColor(glm::vec4(0.0f));
    blocker->AddComponent<Core::Client::Ui::InputBlocker>();
    // Inactive at first, so it catches no taps until it is switched on.
    blocker->SetActive(false);
    layers->SetInputBlockerObject(blocker.get());

    auto pool = platform::GameObject::Create("-PoolContainer");
    // Being inactive, it keeps objects placed under it inactive in the hierarchy too.
    pool->SetActive(false);
    platform::GameObject::DontDestroyOnLoad(pool.get());
    s_canvas = canvas->Ref();
    s_pool = pool->Ref();
    return Objects{layers, pool.get()};
}

} // namespace AppSystems
