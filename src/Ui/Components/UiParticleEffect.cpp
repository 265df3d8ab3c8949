/*
 * Builds one named particle effect under this component's object and replays or clears it on
 * demand. SetEffect has to come before Restart and Stop have anything to act on. Both reach the
 * effect through System(), which looks the component up again on each call.
 */
#include "Ui/Components/UiParticleEffect.h"

#include "Base/Exceptions.h"
#include "Particles/ParticleSystem.h"

namespace Ui {

void UiParticleEffect::SetEffect(const std::string& effect) {
    if (!_effect.empty()) throw platform::InvalidOperationException("UiParticleEffect already shows " + _effect);
    platform::ParticleSystem* root = platform::ParticleSystem::Create(effect, &transform());
    _effect = effect;
    _system = root->gameObject().Ref();
    // Whatever the effect file says, these live on the interface.
    for (platform::ParticleSystem* system : root->gameObject().GetComponentsInChildren<platform::ParticleSystem>(true))
        system->SetLayer(platform::ParticleLayer::Interface);
}

platform::ParticleSystem* UiParticleEffect::System() const {
    // A reference that no longer locks and an object already marked destroyed both give null.
    auto system = _system.lock();
    return system && !system->IsDestroyed() ? system->GetComponent<platform::ParticleSystem>() : nullptr;
}

void UiParticleEffect::Restart() {
    if (platform::ParticleSystem* system = System()) {
        system->Simulate(0.0f, true, true);
        system->Play(true);
    }
}

void UiParticleEffect::Stop() {
    if (platform::ParticleSystem* system = System()) system->Stop(true, platform::ParticleStopBehavior::StopEmittingAndClear);
}

} // namespace Ui
