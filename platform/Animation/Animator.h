#pragma once
// Animators without animation files: each state plays a procedural clip, a list of
// tracks that move, turn or scale named child parts of the object over time (bob, spin,
// wheel roll, leg swing, jump, turn). A controller is a data file,
// "assets/Animations/<name>.json":
//   { "DefaultState": "Idle", "Bools": ["IsMoving"], "Triggers": ["Touch"],
//     "States": [ { "Name": "Idle", "Loop": true, "Duration": 2,
//                   "Tracks": [ { "Part": "Body", "Channel": "Position", "Axis": [0, 1, 0],
//                                 "Wave": "Sine", "Amplitude": 0.05, "Frequency": 0.5 } ] } ],
//     "Transitions": [ { "From": "Idle", "To": "Move", "When": { "IsMoving": true } },
//                      { "From": "Any", "To": "Touch", "Trigger": "Touch" },
//                      { "From": "Touch", "To": "Idle", "AtEnd": true } ] }
// Waves: Sine (Amplitude x sin(2 pi (Frequency t + Phase))), Bounce (the same, always
// positive), Spin (Amplitude units per second), Keys ([[time, value], ...] in seconds,
// straight lines between keys, held after the last). Channels: Position (offset along the
// axis), Rotation (degrees about the axis), Scale (1 + value times the rest scale).
// Transitions from "Any" state are tried before the current state's own, each in file order.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Json/Reflect.h"
#include "Scene/GameObject.h"

namespace platform {

enum class AnimationChannel { Position, Rotation, Scale };
DRAVOLT_ENUM_NAMES(AnimationChannel, Position, Rotation, Scale)
enum class AnimationWave { Sine, Bounce, Spin, Keys };
DRAVOLT_ENUM_NAMES(AnimationWave, Sine, Bounce, Spin, Keys)

struct AnimationTrackDef {
    std::string Part;  // path below the animator's object ("Body/LegL"); empty: the object itself
    AnimationChannel Channel = AnimationChannel::Position;
    std::array<float, 3> Axis{0.0f, 1.0f, 0.0f};
    AnimationWave Wave = AnimationWave::Sine;
    float Amplitude = 0.0f;
    float Frequency = 1.0f;
    float Phase = 0.0f;
    std::vector<std::array<float, 2>> Keys;
    DRAVOLT_FIELDS(AnimationTrackDef, Part, Channel, Axis, Wave, Amplitude, Frequency, Phase, Keys)

    float Evaluate(float time) const;
};

struct AnimationStateDef {
    std::string Name;
    bool Loop = true;
    float Duration = 1.0f;  // seconds of one run
    float Speed = 1.0f;
    std::vector<AnimationTrackDef> Tracks;
    DRAVOLT_FIELDS(AnimationStateDef, Name, Loop, Duration, Speed, Tracks)
};

struct AnimationTransitionDef {
    std::string From;  // a state, or "Any"
    std::string To;
    std::map<std::string, bool> When;  // every boolean must hold
    std::string Trigger;                // and this trigger be set (it is used up)
    bool AtEnd = false;                 // and the state have played one whole run
    DRAVOLT_FIELDS(AnimationTransitionDef, From, To, When, Trigger, AtEnd)
};

struct AnimatorControllerDef {
    std::string DefaultState;
    std::vector<std::string> Bools;
    std::vector<std::string> Triggers;
    std::vector<AnimationStateDef> States;
    std::vector<AnimationTransitionDef> Transitions;
    DRAVOLT_FIELDS(AnimatorControllerDef, DefaultState, Bools, Triggers, States, Transitions)

    // From text; FormatException naming the place ("States[1].Tracks[0].Keys: ...").
    static std::shared_ptr<const AnimatorControllerDef> Parse(const std::string& text);
    // "Animations/<name>", read once and kept; FormatException or IOException.
    static std::shared_ptr<const AnimatorControllerDef> Load(const std::string& name);
    int FindState(std::string_view name) const;
};

class Animator : public Component {
public:
    static int StringToHash(std::string_view name);

    void SetController(std::shared_ptr<const AnimatorControllerDef> controller);
    // Loads "Animations/<name>"; false (logged) when it can't be read.
    bool SetController(const std::string& name);
    const AnimatorControllerDef* controller() const { return _controller.get(); }

    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // Plays the state from the start (or from normalizedTime); an unknown name is logged.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    void Play(int stateHash, float normalizedTime = 0.0f);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int hash, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int hash) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);

    std::string_view currentStateName() const;
    bool IsInState(std::string_view name) const { return currentStateName() == name; }
    // Seconds into the current state's run (unscaled by the state's own length).
    float stateTime() const { return _time; }
    // Runs played of the current state (0.5: halfway through the first).
    float normalizedTime() const;

    // Advances by `seconds` of game time (Update passes the frame's), then poses the parts.
    void Advance(float seconds);
    // Finds the parts again and takes their present pose as rest.
    void Rebind();

protected:
    // Binds again: parts made after the controller was set (a scene file's children) join.
    void Start() override;
    void Update() override;

private:
    struct Param {
        int hash;
        bool isTrigger;
        bool value;
        std::string name;
    };
    struct Part {
        Transform* transform;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    Param* FindParam(int hash, bool trigger);
    const Param* FindParam(int hash, bool trigger) const;
    void Enter(int state, float time);
    void TakeTransitions();
    void Pose();

    std::shared_ptr<const AnimatorControllerDef> _controller;
    std::vector<Param> _params;
    std::vector<Part> _parts;
    std::vector<std::vector<int>> _trackParts;  // per state, per track: index into _parts or -1
    int _state = -1;
    float _time = 0.0f;
    float _speed = 1.0f;
    bool _warnMissing = false;
};

} // namespace platform
