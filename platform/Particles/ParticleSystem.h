#pragma once
// A particle system component, described by a ParticleSystemDef (ParticleEffect.h).
//   platform::ParticleSystem* fx = platform::ParticleSystem::Create("Building_Upgrade", &parent);
//   fx->Simulate(0, true, true);  // back to time 0, children too
//   fx->Play();                   // with its children
// Each system steps itself in Update by the game clock times its simulation speed.
// Particles live in a fixed pool of MaxParticles made when the system is set up, so a
// steady frame allocates nothing. Systems made from one description are independent:
// each has its own particles, clock and random sequence.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Particles/ParticleEffect.h"
#include "Scene/GameObject.h"

namespace platform {

struct Particle {
    glm::vec3 position{0.0f};  // in the simulation space
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    float rotation = 0.0f;       // degrees
    float rotationSpeed = 0.0f;  // degrees per second
    glm::vec4 color{1.0f};
    float noisePhase = 0.0f;
    uint8_t mesh = 0;
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
public:
    ~ParticleSystem() override;

    // A new object tree from the effect "Effects/<name>" (children as child objects).
    static ParticleSystem* Create(const std::string& effect, Transform* parent = nullptr);
    // Gives `root` the system of `def` and child objects for its children.
    static ParticleSystem* Build(GameObject& root, const ParticleSystemDef& def);
    // Every system that exists, in creation order (the renderer walks them).
    static const std::vector<ParticleSystem*>& All();

    void Setup(const ParticleSystemDef& def);
    const ParticleSystemDef& def() const { return _def; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Advances by `t` seconds (in fixed steps of 1/60 s) and leaves the system paused; with
    // restart it first goes back to time 0 with no particles.
    void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
    void Emit(int count);
    // Emits from a world position (the death feed of child systems uses it).
    void EmitAt(const glm::vec3& worldPosition, int count);

    bool isPlaying() const { return _state == State::Playing; }
    bool isPaused() const { return _state == State::Paused; }
    bool isStopped() const { return _state == State::Stopped; }
    bool isEmitting() const { return isPlaying() && _emitting; }
    // Playing, or particles still alive (with children).
    bool IsAlive(bool withChildren = true) const;
    // Seconds into the present run of the system (0..duration).
    float time() const { return _time; }
    int particleCount() const { return static_cast<int>(_count); }
    const Particle* particles() const { return _particles.data(); }

    // Main module settings that code changes at run time.
    float startLifetime() const { return _def.startLifetime.max; }
    void SetStartLifetime(float seconds) { _def.startLifetime = {seconds, seconds}; }
    float simulationSpeed() const { return _def.simulationSpeed; }
    void SetSimulationSpeed(float speed) { _def.simulationSpeed = speed > 0.0f ? speed : _def.simulationSpeed; }
    void SetEmissionEnabled(bool enabled) { _def.emissionEnabled = enabled; }
    void SetRateOverTime(float perSecond) { _def.rateOverTime = ParticleCurve{perSecond, {}, 1.0f}; }
    void SetSimulationSpace(ParticleSpace space) { _def.simulationSpace = space; }
    // Mesh mode: up to four mesh names; each particle draws one of them.
    void SetMeshes(const std::vector<std::string>& meshes);
    void SetRenderMode(ParticleRenderMode mode) { _def.renderMode = mode; }
    void SetLayer(ParticleLayer layer) { _def.layer = layer; }
    void SetRandomSeed(uint32_t seed) { _seed = _random = seed ? seed : 1u; }

    // One step of `dt` seconds of game time (before the simulation speed).
    void Step(float dt);
    // Transform of the simulation space into the world.
    glm::mat4 SimulationToWorld() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class F> void ForTree(bool withChildren, F&& f);
    void StepSelf(float dt);
    void Restart();
    float Random01();
    void Spawn(const glm::vec3& localOrigin, bool fromShape, const glm::vec3* worldPosition);
    void Kill(size_t index);

    ParticleSystemDef _def;
    std::vector<Particle> _particles;  // capacity MaxParticles, live ones first
    size_t _count = 0;
    State _state = State::Stopped;
    bool _emitting = false;
    bool _started = false;
    bool _registered = false;
    float _time = 0.0f;
    float _delay = 0.0f;
    float _emitDebt = 0.0f;
    std::vector<int> _burstsDone;
    uint32_t _seed = 1, _random = 1;
    std::vector<ParticleSystem*> _deathFeeds;
};

} // namespace platform
