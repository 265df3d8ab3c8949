/*
 * Runs particle systems: it builds them from a definition, steps their particles and emits new
 * ones. Build makes a game object and system for each child definition, and the playback calls
 * walk that hierarchy through ForTree. Update and Simulate both go through Step to StepSelf, which
 * first ages, moves and kills live particles and then emits by the system's clock. Particles sit
 * in a pool of fixed size whose first _count slots are the live ones, so Spawn appends and Kill
 * fills the gap from the end. A dying particle can also spawn others in the systems listed in
 * _deathFeeds.
 */
#include "Particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "App/Time.h"

namespace platform {
namespace {

constexpr float TwoPi = 6.28318530718f;
constexpr glm::vec3 Gravity{0.0f, -9.81f, 0.0f};

// Holds plain pointers and owns nothing, so a system must leave the list before its memory goes.
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> all;
    return all;
}

uint32_t NextSeed() {
    static uint32_t counter = 0x9E3779B9u;
    counter = counter * 1664525u + 1013904223u;
    // Zero is never handed out, because the shifts and xors in Random01 would turn a zero state
    // into zero for ever.
    return counter ? counter : 1u;
}

} // namespace

// Covers a system that is destroyed without OnDestroy having run; the flag skips the search when
// it has.
ParticleSystem::~ParticleSystem() {
    if (_registered) {
        auto& all = Registry();
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
    }
}

const std::vector<ParticleSystem*>& ParticleSystem::All() { return Registry(); }

void ParticleSystem::Awake() {
    Registry().push_back(this);
    _registered = true;
    SetRandomSeed(NextSeed());
}

void ParticleSystem::OnDestroy() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    _registered = false;
}

// Children are placed here, but the root keeps the transform its caller gave it; Create sets it
// from the definition. A child without a name is called after its parent and index, such as
// "Burst_0".
ParticleSystem* ParticleSystem::Build(GameObject& root, const ParticleSystemDef& def) {
    ParticleSystem* system = root.AddComponent<ParticleSystem>();
    system->Setup(def);
    for (size_t i = 0; i < def.children.size(); ++i) {
        const ParticleSystemDef& c = def.children[i];
        GameObjectPtr child = GameObject::Create(c.name.empty() ? root.name() + "_" + std::to_string(i) : c.name, &root.transform());
        child->transform().SetLocalPosition(c.position);
        child->transform().SetLocalRotation(glm::quat(glm::radians(c.rotation)));
        ParticleSystem* sub = Build(*child, c);
        // Only the direct parent feeds the child. The pointer is not owning.
        if (c.deathTrigger) system->_deathFeeds.push_back(sub);
    }
    return system;
}

ParticleSystem* ParticleSystem::Create(const std::string& effect, Transform* parent) {
    auto def = ParticleEffects::Load(effect);
    GameObjectPtr go = GameObject::Create(effect, parent);
    go->transform().SetLocalPosition(def->position);
    go->transform().SetLocalRotation(glm::quat(glm::radians(def->rotation)));
    return Build(*go, *def);
}

void ParticleSystem::Setup(const ParticleSystemDef& def) {
    _def = def;
    // Build reads the children from the definition it was given and each child system keeps its
    // own copy, so a second copy of the subtree here would be dead weight.
    _def.children.clear();
    // The pool gets its full size once and Spawn never grows it, so references into it stay valid
    // while particles are added.
    _particles.assign(static_cast<size_t>(std::max(1, def.maxParticles)), Particle{});
    _count = 0;
    _burstsDone.assign(def.bursts.size(), 0);
    _state = State::Stopped;
    _emitting = false;
}

void ParticleSystem::SetMeshes(const std::vector<std::string>& meshes) {
    _def.meshes.assign(meshes.begin(), meshes.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(meshes.size(), 4)));
}

// Calls f on this system first, then on the systems of its descendants. The child lists are pushed
// in reverse because the stack pops from the end: with children A and B, and A1 under A, the order
// is A, A1, B.
template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
    f(*this);
    if (!withChildren) return;
    // Children in hierarchy order, depth first.
    std::vector<Transform*> stack(transform().children().rbegin(), transform().children().rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        for (ParticleSystem* ps : t->gameObject().GetComponents<ParticleSystem>()) f(*ps);
        stack.insert(stack.end(), t->children().rbegin(), t->children().rend());
    }
}

// Resets the clock but leaves living particles alone, so a replay can overlap the last one. A
// death-fed system gets no emission of its own.
void ParticleSystem::Restart() {
    _time = 0.0f;
    _emitDebt = 0.0f;
    std::fill(_burstsDone.begin(), _burstsDone.end(), 0);
    _delay = _def.startDelay.At(Random01());
    _emitting = !_def.deathTrigger;
    _state = State::Playing;
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) {
        // Marks the system as handled so that a later Start does not apply playOnAwake over this
        // call. Stop, Pause and Simulate do the same.
        ps._started = true;
        if (ps._state == State::Stopped) ps.Restart();
        else ps._state = State::Playing;
    });
}

// Without clearing, living particles still finish their lives, because StepSelf goes on moving
// them in the Stopped state.
void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& ps) {
        ps._started = true;
        ps._state = State::Stopped;
        ps._emitting = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps._count = 0;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) {
        ps._started = true;
        ps._state = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    // Dropping the count bypasses Kill, so cleared particles do not feed the death-triggered
    // children.
    ForTree(withChildren, [](ParticleSystem& ps) { ps._count = 0; });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
    ForTree(withChildren, [&](ParticleSystem& ps) {
        ps._started = true;
        if (restart) {
            ps._count = 0;
            ps.Restart();
        } else if (ps._state != State::Playing) {
            if (ps._state == State::Stopped) ps.Restart();
            ps._state = State::Playing;
        }
        float left = std::max(0.0f, t);
        const float step = fixedTimeStep ? 1.0f / 60.0f : left;
        // With fixed steps, t = 0.04 runs as two steps of 1/60 and a rest of about 0.0067;
        // otherwise the whole time is one step. The small threshold ignores what rounding leaves
        // over.
        while (left > 1e-7f) {
            const float dt = std::min(step, left);
            ps.Step(dt);
            left -= dt;
        }
        // Left paused so that Update does not carry on from the simulated moment. A system that
        // ended during the steps stays Stopped.
        if (ps._state == State::Playing) ps._state = State::Paused;
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = false;
    // ForTree is not const, but this lambda only reads, so the cast changes nothing.
    const_cast<ParticleSystem*>(this)->ForTree(withChildren, [&](ParticleSystem& ps) {
        alive = alive || ps._state == State::Playing || ps._count > 0;
    });
    return alive;
}

void ParticleSystem::Start() {
    if (!_started && _def.playOnAwake && !_def.deathTrigger) {
        _started = true;
        Restart();
    }
}

void ParticleSystem::Update() { Step(Time::deltaTime()); }

// The speed is applied here so that Update and Simulate share it.
void ParticleSystem::Step(float dt) { StepSelf(dt * _def.simulationSpeed); }

float ParticleSystem::Random01() {
    uint32_t x = _random;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    _random = x;
    // The top 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

glm::mat4 ParticleSystem::SimulationToWorld() const {
    return _def.simulationSpace == ParticleSpace::Local ? transform().localToWorldMatrix() : glm::mat4(1.0f);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn(glm::vec3(0.0f), true, nullptr);
}

void ParticleSystem::EmitAt(const glm::vec3& worldPosition, int count) {
    for (int i = 0; i < count; ++i) Spawn(glm::vec3(0.0f), false, &worldPosition);
}

void ParticleSystem::Spawn(const glm::vec3& localOrigin, bool fromShape, const glm::vec3* worldPosition) {
    // A full pool drops the newcomer and leaves the older particles untouched.
    if (_count >= _particles.size()) return;
    const ParticleSystemDef& d = _def;
    // A random direction on the unit sphere.
    const auto sphereDir = [&] {
        // An even height and an even angle spread directions evenly over the sphere. The max keeps
        // rounding from handing sqrt a negative number.
        const float z = Random01() * 2.0f - 1.0f;
        const float a = Random01() * TwoPi;
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return glm::vec3(r * std::cos(a), z, r * std::sin(a));
    };
    glm::vec3 pos = localOrigin, dir(0.0f, 1.0f, 0.0f);
    if (fromShape) {
        switch (d.shape) {
        case ParticleShape::Point: dir = sphereDir(); break;
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere:
            dir = sphereDir();
            if (d.shape == ParticleShape::Hemisphere) dir.y = std::abs(dir.y);
            // The cube root fills the volume evenly: half the radius encloses an eighth of the
            // ball, and a draw of 0.125 lands exactly there.
            pos += dir * (d.shapeRadius * std::cbrt(Random01()));
            break;
        case ParticleShape::Cone: {
            // The square root spreads points evenly over the disc. The same fraction sets the
            // tilt, so with an angle of 25 a particle halfway out leans 12.5 degrees and one at
            // the centre goes straight up.
            const float a = Random01() * TwoPi, frac = std::sqrt(Random01());
            const glm::vec3 radial(std::cos(a), 0.0f, std::sin(a));
            const float theta = glm::radians(d.shapeAngle) * frac;
            pos += radial * (d.shapeRadius * frac);
            dir = glm::vec3(0.0f, std::cos(theta), 0.0f) + radial * std::sin(theta);
            break;
        }
        case ParticleShape::Circle: {
            const float a = Random01() * glm::radians(d.shapeArc), frac = std::sqrt(Random01());
            const glm::vec3 radial(std::cos(a), 0.0f, std::sin(a));
            pos += radial * (d.shapeRadius * frac);
            dir = radial;
            break;
        }
        }
    } else {
        dir = sphereDir();
    }
    // Slots are reused, so a field not set below would keep the value of an earlier particle.
    Particle& p = _particles[_count++];
    p.velocity = dir * d.startSpeed.At(Random01());
    if (worldPosition) {
        p.position = d.simulationSpace == ParticleSpace::World
                         ? *worldPosition
                         : glm::vec3(glm::inverse(transform().localToWorldMatrix()) * glm::vec4(*worldPosition, 1.0f));
    } else if (d.simulationSpace == ParticleSpace::World) {
        const Transform& t = transform();
        p.position = glm::vec3(t.localToWorldMatrix() * glm::vec4(pos, 1.0f));
        // The velocity is turned but not scaled, while the position takes the full matrix.
        p.velocity = t.rotation() * p.velocity;
    } else {
        p.position = pos;
    }
    p.age = 0.0f;
    p.lifetime = d.startLifetime.At(Random01());
    p.size = d.startSize.At(Random01());
    p.rotation = d.startRotation.At(Random01());
    p.rotationSpeed = d.rotationSpeed.At(Random01());
    p.color = glm::mix(d.startColorA, d.startColorB, Random01());
    p.noisePhase = Random01() * 100.0f;
    // Three meshes and a draw of 0.5 give 1.5 and so index 1; the clamp keeps the index inside the
    // list.
    p.mesh = d.meshes.empty() ? 0 : static_cast<uint8_t>(std::min<size_t>(static_cast<size_t>(Random01() * static_cast<float>(d.meshes.size())), d.meshes.size() - 1));
}

// The position is read before the last live particle overwrites the slot, and handed on in world
// space as EmitAt expects. The index then holds a different particle, or none.
void ParticleSystem::Kill(size_t index) {
    if (!_deathFeeds.empty()) {
        const glm::vec3 world = glm::vec3(SimulationToWorld() * glm::vec4(_particles[index].position, 1.0f));
        for (ParticleSystem* feed : _deathFeeds) feed->EmitAt(world, feed->_def.emitCount);
    }
    _particles[index] = _particles[--_count];
}

void ParticleSystem::StepSelf(float dt) {
    // Only Paused stops here; a Stopped system still has particles to finish.
    if (_state == State::Paused || dt <= 0.0f) return;
    const ParticleSystemDef& d = _def;

    // Live particles first, so the newborn of this step start at age 0.
    glm::vec3 gravity = Gravity * d.gravityModifier;
    // Local particles turn with their object, so gravity is turned the opposite way to keep
    // pulling down in the world.
    if (d.simulationSpace == ParticleSpace::Local && d.gravityModifier != 0.0f)
        gravity = glm::inverse(transform().rotation()) * gravity;
    // A drag of 2 over 0.1 seconds keeps 0.8 of the speed. The clamp stops a long step from
    // reversing the motion.
    const float keep = std::max(0.0f, 1.0f - d.drag * dt);
    for (size_t i = 0; i < _count;) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index does not advance, because Kill has just moved another particle into this
            // slot.
            Kill(i);
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        // The constant velocity and the noise go into this step's move only, so drag and gravity
        // do not act on them.
        glm::vec3 move = p.velocity + d.velocity;
        if (d.noiseStrength != 0.0f) {
            const float w = TwoPi * d.noiseFrequency * p.age + p.noisePhase;
            move += d.noiseStrength * glm::vec3(std::sin(w), std::sin(1.31f * w + 1.7f), std::cos(0.87f * w + 2.3f));
        }
        p.position += move * dt;
        p.rotation += p.rotationSpeed * dt;
        ++i;
    }

    if (_state != State::Playing) return;
    float remaining = dt;
    if (_delay > 0.0f) {
        const float used = std::min(_delay, remaining);
        _delay -= used;
        remaining -= used;
    }
    while (_emitting && remaining > 0.0f) {
        // Slices end at the cycle's end: at 0.9 of a looping second, a step of 0.3 becomes 0.1,
        // then 0.2 in the next cycle.
        const float step = std::min(remaining, d.duration - _time);
        const float t1 = _time + step;
        if (d.emissionEnabled) {
            // The fraction is carried over: 30 a second at steps of 1/60 adds 0.5 each time, so a
            // particle appears every second step.
            _emitDebt += std::max(0.0f, d.rateOverTime.Evaluate(_time / d.duration)) * step;
            const int n = static_cast<int>(std::floor(_emitDebt));
            _emitDebt -= static_cast<float>(n);
            Emit(n);
        }
        for (size_t b = 0; b < d.bursts.size(); ++b) {
            const ParticleBurst& burst = d.bursts[b];
            // Catches up on repeats passed within one slice. They count as done even with emission
            // off, so they do not fire late.
            while (_burstsDone[b] < burst.cycles && burst.time + static_cast<float>(_burstsDone[b]) * burst.interval <= t1) {
                ++_burstsDone[b];
                if (d.emissionEnabled) Emit(static_cast<int>(std::lround(burst.count.At(Random01()))));
            }
        }
        _time = t1;
        remaining -= step;
        // The tolerance treats a clock that rounding left just short as finished.
        if (_time >= d.duration - 1e-6f) {
            if (d.looping) {
                _time = 0.0f;
                std::fill(_burstsDone.begin(), _burstsDone.end(), 0);
            } else {
                _time = d.duration;
                _emitting = false;
            }
        }
    }
    if (!_emitting && !d.looping && _count == 0 && _delay <= 0.0f && !d.deathTrigger) _state = State::Stopped;
    // Stopped does not cut this system off: EmitAt still fills it, and StepSelf still moves what
    // arrives.
    if (d.deathTrigger && _count == 0) _state = State::Stopped;
}

} // namespace platform
