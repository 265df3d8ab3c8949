#pragma once
// A particle effect of assets/Effects shown on the interface, named by the template:
//   { "Type": "UiParticleEffect", "Effect": "UI_Slot_Unlock" }
// Its systems are built under the object (in canvas space) and drawn with the canvas the
// object is on, after that canvas's graphics and before the next canvas.
#include <string>

#include "Scene/GameObject.h"

namespace platform {
class ParticleSystem;
}

namespace Ui {

class UiParticleEffect : public platform::Component {
public:
    // Builds the effect's systems under this object (once; a second call raises).
    void SetEffect(const std::string& effect);
    const std::string& Effect() const { return _effect; }
    // The effect's root system; null before SetEffect.
    platform::ParticleSystem* System() const;

    // Back to time 0 and playing, children too.
    void Restart();
    void Stop();

private:
    std::string _effect;
    platform::GameObjectRef _system;
};

} // namespace Ui
