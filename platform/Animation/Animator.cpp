/*
 * Plays data-defined state machines on an object's child parts. Controller text is parsed and
 * passes Validate before an Animator gets it through Parse, and the later code leans on those
 * checks for its divisions and name lookups. Rebind resolves track paths to transforms and stores
 * their rest pose. On each Update, Advance takes transitions and moves the clock, and then Pose
 * rebuilds every bound part from rest plus the current state's tracks. _trackParts is indexed by
 * state and track in step with the controller, so Rebind must run after a controller change and
 * before Pose.
 */
#include "Animation/Animator.h"

#include "Json/Json.h"

#include <algorithm>
#include <cmath>

#include "App/Time.h"
#include "Assets/DataFiles.h"
#include "Base/Exceptions.h"
#include "Log/Log.h"

namespace platform {
namespace {

constexpr float TwoPi = 6.28318530718f;

const Logger& Logs() {
    static const Logger log("Animator");
    return log;
}

// Both strings are built by the caller even when the check passes, a cost paid while parsing and
// not per frame.
void Check(bool ok, const std::string& place, const std::string& what) {
    if (!ok) throw FormatException(place + ": " + what);
}

void Validate(const AnimatorControllerDef& c) {
    Check(!c.States.empty(), "States", "at least one state");
    const auto known = [&](const std::string& name) { return c.FindState(name) >= 0; };
    for (size_t i = 0; i < c.States.size(); ++i) {
        const AnimationStateDef& s = c.States[i];
        const std::string at = "States[" + std::to_string(i) + "]";
        Check(!s.Name.empty(), at + ".Name", "a state needs a name");
        // FindState returns the first match, so a second state of the same name gets an index
        // below its own i and fails here.
        Check(c.FindState(s.Name) == static_cast<int>(i), at + ".Name", "state '" + s.Name + "' is named twice");
        // normalizedTime divides by the duration and Advance wraps time with it, so zero,
        // negative, NaN and infinite values are all refused.
        Check(s.Duration > 0.0f && std::isfinite(s.Duration), at + ".Duration", "expected a positive number of seconds");
        for (size_t k = 0; k < s.Tracks.size(); ++k) {
            const AnimationTrackDef& t = s.Tracks[k];
            const std::string tat = at + ".Tracks[" + std::to_string(k) + "]";
            // Axis normalizes this vector, and a zero length would give NaN. Scale tracks don't
            // use the axis but are checked as well.
            Check(glm::length(glm::vec3(t.Axis[0], t.Axis[1], t.Axis[2])) > 1e-6f, tat + ".Axis", "expected a direction");
            if (t.Wave == AnimationWave::Keys) {
                Check(!t.Keys.empty(), tat + ".Keys", "a Keys wave needs keys");
                // Strictly rising times keep the divisor in Evaluate's interpolation above zero.
                for (size_t j = 1; j < t.Keys.size(); ++j)
                    Check(t.Keys[j][0] > t.Keys[j - 1][0], tat + ".Keys[" + std::to_string(j) + "]",
                          "key times must rise");
            }
        }
    }
    Check(known(c.DefaultState), "DefaultState", "unknown state '" + c.DefaultState + "'");
    const auto has = [](const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    for (size_t i = 0; i < c.Transitions.size(); ++i) {
        const AnimationTransitionDef& t = c.Transitions[i];
        const std::string at = "Transitions[" + std::to_string(i) + "]";
        Check(t.From == "Any" || known(t.From), at + ".From", "unknown state '" + t.From + "'");
        Check(known(t.To), at + ".To", "unknown state '" + t.To + "'");
        for (const auto& [name, value] : t.When)
            Check(has(c.Bools, name), at + ".When." + name, "unknown boolean parameter");
        Check(t.Trigger.empty() || has(c.Triggers, t.Trigger), at + ".Trigger", "unknown trigger '" + t.Trigger + "'");
        // With no condition at all, the transition would be taken the first time it is tried.
        Check(!t.When.empty() || !t.Trigger.empty() || t.AtEnd, at, "a transition needs a condition");
    }
}

glm::vec3 Axis(const AnimationTrackDef& t) { return glm::normalize(glm::vec3(t.Axis[0], t.Axis[1], t.Axis[2])); }

} // namespace

// Phase is counted in whole cycles, so 0.25 starts a Sine at its peak. Time wraps in a looping
// state, so a wave joins up without a jump only if Frequency x Duration is a whole number, as with
// 0.5 x 2.
float AnimationTrackDef::Evaluate(float time) const {
    switch (Wave) {
    case AnimationWave::Sine: return Amplitude * std::sin(TwoPi * (Frequency * time + Phase));
    case AnimationWave::Bounce: return Amplitude * std::abs(std::sin(TwoPi * (Frequency * time + Phase)));
    // In a looping state the value falls back when time wraps. For a smooth rotation, Amplitude x
    // Duration should be a multiple of 360, such as 90 degrees per second over 4 seconds.
    case AnimationWave::Spin: return Amplitude * time;
    case AnimationWave::Keys: {
        if (Keys.empty()) return 0.0f;
        if (time <= Keys.front()[0]) return Keys.front()[1];
        for (size_t i = 1; i < Keys.size(); ++i)
            if (time <= Keys[i][0]) {
                // Share of the way from the previous key to this one. With keys [0, 0] and [2,
                // 10], time 0.5 gives s = 0.25 and the value 2.5.
                const float s = (time - Keys[i - 1][0]) / (Keys[i][0] - Keys[i - 1][0]);
                return Keys[i - 1][1] + (Keys[i][1] - Keys[i - 1][1]) * s;
            }
        return Keys.back()[1];
    }
    }
    return 0.0f;
}

int AnimatorControllerDef::FindState(std::string_view name) const {
    for (size_t i = 0; i < States.size(); ++i)
        if (States[i].Name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorControllerDef> AnimatorControllerDef::Parse(const std::string& text) {
    auto def = std::make_shared<AnimatorControllerDef>();
    try {
        json::Read(json::Parse(text), *def);
    } catch (const JsonException& e) {
        // Malformed JSON and failed validation thus reach the caller as the same exception type.
        throw FormatException(e.what());
    }
    Validate(*def);
    return def;
}

std::shared_ptr<const AnimatorControllerDef> AnimatorControllerDef::Load(const std::string& name) {
    return LoadDataFile<AnimatorControllerDef>("Animations/" + name, [](const std::string& text) { return Parse(text); });
}

// 32-bit FNV-1a. The unsigned arithmetic wraps by design, and the cast to uint8_t gives the same
// hash whether char is signed or not.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return static_cast<int>(h);
}

void Animator::SetController(std::shared_ptr<const AnimatorControllerDef> controller) {
    _controller = std::move(controller);
    // Every parameter starts again as false, so values set under an earlier controller are not
    // carried over.
    _params.clear();
    if (!_controller) return;
    for (const auto& b : _controller->Bools) _params.push_back({StringToHash(b), false, false, b});
    for (const auto& t : _controller->Triggers) _params.push_back({StringToHash(t), true, false, t});
    // Pose needs the part indices of the new controller, so binding comes before entering the
    // state and posing.
    Rebind();
    Enter(_controller->FindState(_controller->DefaultState), 0.0f);
    Pose();
}

bool Animator::SetController(const std::string& name) {
    try {
        // A failed Load throws before the other overload runs, so the previous controller stays in
        // place and goes on playing.
        SetController(AnimatorControllerDef::Load(name));
        return true;
    } catch (const Exception& e) {
        Logs().Error(e, "Animator of {object} has no controller", gameObject().name());
        return false;
    }
}

void Animator::Rebind() {
    // Parts already bound go back to rest first. Otherwise the pose read below would include the
    // running animation, and each Rebind would add its offset to the rest pose.
    for (const Part& p : _parts) {
        p.transform->SetLocalPosition(p.position);
        p.transform->SetLocalRotation(p.rotation);
        p.transform->SetLocalScale(p.scale);
    }
    _parts.clear();
    _trackParts.clear();
    if (!_controller) return;
    for (const AnimationStateDef& s : _controller->States) {
        std::vector<int> indices;
        for (const AnimationTrackDef& t : s.Tracks) {
            Transform* part = t.Part.empty() ? &transform() : transform().Find(t.Part);
            if (!part) {
                if (_warnMissing) Logs().Warning("Animator of {object}: no part {part} for state {state}", gameObject().name(), t.Part, s.Name);
                // The placeholder keeps the indices lined up with s.Tracks; Pose skips it.
                indices.push_back(-1);
                continue;
            }
            // A part used by several tracks or states gets one entry, so its rest pose is stored
            // once and its tracks build on each other.
            auto it = std::find_if(_parts.begin(), _parts.end(), [&](const Part& p) { return p.transform == part; });
            if (it == _parts.end()) {
                _parts.push_back({part, part->localPosition(), part->localRotation(), part->localScale()});
                it = _parts.end() - 1;
            }
            indices.push_back(static_cast<int>(it - _parts.begin()));
        }
        _trackParts.push_back(std::move(indices));
    }
}

// The kind must match as well as the hash, so a boolean and a trigger may share a name.
Animator::Param* Animator::FindParam(int hash, bool trigger) {
    for (Param& p : _params)
        if (p.hash == hash && p.isTrigger == trigger) return &p;
    return nullptr;
}

const Animator::Param* Animator::FindParam(int hash, bool trigger) const {
    return const_cast<Animator*>(this)->FindParam(hash, trigger);
}

void Animator::SetBool(int hash, bool value) {
    if (Param* p = FindParam(hash, false)) p->value = value;
    else Logs().Warning("Animator of {object} has no boolean parameter {hash}", gameObject().name(), hash);
}

bool Animator::GetBool(int hash) const {
    const Param* p = FindParam(hash, false);
    return p && p->value;
}

void Animator::SetTrigger(int hash) {
    if (Param* p = FindParam(hash, true)) p->value = true;
    else Logs().Warning("Animator of {object} has no trigger {hash}", gameObject().name(), hash);
}

void Animator::ResetTrigger(int hash) {
    if (Param* p = FindParam(hash, true)) p->value = false;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int index = _controller ? _controller->FindState(state) : -1;
    if (index < 0) {
        Logs().Warning("Animator of {object} has no state {state}", gameObject().name(), std::string(state));
        return;
    }
    // With a duration of 2 seconds, 0.5 starts at 1 second. Negative values are raised to 0 by
    // Enter.
    Enter(index, normalizedTime * _controller->States[static_cast<size_t>(index)].Duration);
    Pose();
}

void Animator::Play(int stateHash, float normalizedTime) {
    if (_controller)
        for (const AnimationStateDef& s : _controller->States)
            if (StringToHash(s.Name) == stateHash) return Play(s.Name, normalizedTime);
    Logs().Warning("Animator of {object} has no state {hash}", gameObject().name(), stateHash);
}

std::string_view Animator::currentStateName() const {
    if (!_controller || _state < 0) return {};
    return _controller->States[static_cast<size_t>(_state)].Name;
}

float Animator::normalizedTime() const {
    if (!_controller || _state < 0) return 0.0f;
    return _time / _controller->States[static_cast<size_t>(_state)].Duration;
}

void Animator::Enter(int state, float time) {
    _state = state;
    _time = std::max(0.0f, time);
}

// Takes at most one transition per call, the first whose conditions all hold, and enters its
// target at time 0.
void Animator::TakeTransitions() {
    const AnimationStateDef& now = _controller->States[static_cast<size_t>(_state)];
    // Transitions from any state come first, then the state's own, each in file order.
    for (int pass = 0; pass < 2; ++pass)
    for (const AnimationTransitionDef& t : _controller->Transitions) {
        // Pass 0 handles only the "Any" transitions, pass 1 only the rest.
        if ((pass == 0) != (t.From == "Any")) continue;
        if (t.From != "Any" && t.From != now.Name) continue;
        // Without this, an "Any" transition held by a boolean would restart its own target on each
        // call. One with a trigger may restart it, since the trigger is used up.
        if (t.From == "Any" && t.To == now.Name && t.Trigger.empty()) continue;
        if (t.AtEnd && _time < now.Duration) continue;
        bool ok = true;
        for (const auto& [name, value] : t.When) ok = ok && GetBool(name) == value;
        Param* trigger = t.Trigger.empty() ? nullptr : FindParam(StringToHash(t.Trigger), true);
        if (trigger && !trigger->value) ok = false;
        if (!ok) continue;
        // Cleared only once the transition is certain. A trigger whose other conditions fail stays
        // set and can fire later.
        if (trigger) trigger->value = false;
        Enter(_controller->FindState(t.To), 0.0f);
        return;
    }
}

void Animator::Advance(float seconds) {
    if (!_controller || _state < 0) return;
    // Runs before time moves, so parameters set since the last call act at once and this step's
    // seconds count for the new state.
    TakeTransitions();
    const AnimationStateDef& s = _controller->States[static_cast<size_t>(_state)];
    _time += seconds * _speed * s.Speed;
    if (s.Loop && _time >= s.Duration) {
        // A looping state may still leave at the end of a run.
        const float before = _time;
        // AtEnd transitions need _time to reach Duration, which the wrapped time of a looping
        // state doesn't show, so time is held at the end for this one check.
        _time = s.Duration;
        const int state = _state;
        TakeTransitions();
        // Still in the same state, so the surplus carries into the next run: 2.1 seconds of a 2
        // second loop becomes 0.1.
        if (_state == state) _time = std::fmod(before, s.Duration);
    } else if (!s.Loop && _time >= s.Duration) {
        // Time stays at the end, so the last pose is held and AtEnd transitions remain possible on
        // later calls.
        _time = s.Duration;
        TakeTransitions();
    }
    Pose();
}

void Animator::Start() {
    // Missing parts are reported only from here on, because children may still be added between
    // SetController and Start.
    _warnMissing = true;
    if (!_controller) return;
    Rebind();
    Pose();
}

void Animator::Update() { Advance(Time::deltaTime()); }

void Animator::Pose() {
    // Starting from rest keeps offsets from piling up over frames, and returns parts moved only by
    // the previous state.
    for (const Part& p : _parts) {
        p.transform->SetLocalPosition(p.position);
        p.transform->SetLocalRotation(p.rotation);
        p.transform->SetLocalScale(p.scale);
    }
    if (!_controller || _state < 0) return;
    const AnimationStateDef& s = _controller->States[static_cast<size_t>(_state)];
    const std::vector<int>& parts = _trackParts[static_cast<size_t>(_state)];
    for (size_t k = 0; k < s.Tracks.size(); ++k) {
        if (parts[k] < 0) continue;
        const AnimationTrackDef& t = s.Tracks[k];
        Transform& part = *_parts[static_cast<size_t>(parts[k])].transform;
        const float v = t.Evaluate(_time);
        switch (t.Channel) {
        case AnimationChannel::Position: part.SetLocalPosition(part.localPosition() + Axis(t) * v); break;
        case AnimationChannel::Rotation:
            // Multiplying on the right turns the part about its own axes as they stand after the
            // rest rotation and any earlier tracks, so track order matters.
            part.SetLocalRotation(part.localRotation() * glm::angleAxis(glm::radians(v), Axis(t)));
            break;
        // A value of 0.1 makes the part 1.1 times its size on all axes, and several Scale tracks
        // multiply together.
        case AnimationChannel::Scale: part.SetLocalScale(part.localScale() * (1.0f + v)); break;
        }
    }
}

} // namespace platform
