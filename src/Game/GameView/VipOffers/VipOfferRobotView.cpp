/*
 * Assembles a tappable robot from a world figure and a separate collider object, then passes taps
 * to the given handler. Create sets the tap target that Init and SetInteractable use without a
 * check, so a view has to come from Create.
 */
#include "Game/GameView/VipOffers/VipOfferRobotView.h"

#include "Game/GameView/MiningPoints/WorldFigures.h"
#include "Models/ModelLibrary.h"
#include "Physics/Physics.h"
#include "Scene/Layers.h"

namespace Game {

VipOfferRobotView* VipOfferRobotView::Create(const Core::Client::ResourceManager* resources, const std::string& templateName) {
    // The empty controller name means the figure gets no animator.
    platform::GameObject* root = WorldFigures::Create(resources, templateName, "", nullptr);
    platform::GameObjectPtr tap = platform::GameObject::Create("TapTarget", &root->transform());
    tap->SetLayer(platform::Layers::Interactive);
    auto* box = tap->AddComponent<platform::BoxCollider>();
    // The model's own collider box when it has one, else a robot-sized box.
    const platform::Transform* model = root->transform().Find("Model");
    // A missing model child or missing model info leads to the default box, just like a model
    // without a collider.
    const auto* info = model ? model->gameObject().GetComponent<platform::ModelInfo>() : nullptr;
    if (info && info->HasCollider) {
        box->SetCenter(info->ColliderCenter);
        box->SetSize(info->ColliderSize);
    } else {
        // Centred at 0.8 with a height of 1.6, the box reaches from the root's ground level up to
        // 1.6.
        box->SetCenter({0.0f, 0.8f, 0.0f});
        box->SetSize({1.0f, 1.6f, 1.0f});
    }
    auto* view = root->AddComponent<VipOfferRobotView>();
    view->_worldSpaceInteractive = tap->AddComponent<WorldSpaceInteractive>();
    return view;
}

void VipOfferRobotView::Init(std::function<void()> onClick) {
    _worldSpaceInteractive->Init(std::move(onClick));
    SetInteractable(true);
}

void VipOfferRobotView::SetInteractable(bool interactable) {
    _worldSpaceInteractive->gameObject().SetActive(interactable);
}

} // namespace Game
