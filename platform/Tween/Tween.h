#pragma once
// Tweening: values moved over time by an ease, advanced once a frame by the frame loop
// (Tweens::Update, after the components' Update). A tween starts at its first update
// after its delay (that is when it reads its start value), runs its loops and completes
// (OnComplete), then leaves the engine. Tweens run on scaled time unless SetUpdate(true).
//   auto t = tween::DOScale(rect->transform(), 1.0f, 0.25f);
//   t->SetEase(Ease::InOutQuad)->SetId(this)->OnComplete([] { ... });
//   co_yield t->WaitForCompletion();                 // a routine waits for its end
//   auto s = tween::Sequence(); s->Append(a); s->AppendInterval(0.2f); s->Append(b);
//   tween::Tweens::Kill(this);                       // by id or target, without callbacks
// Ids and targets: a tween's id is any object (pointer), number or string; its target
// is the object it moves. Kill and Complete by either.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Base/YieldInstruction.h"
#include "Scene/GameObject.h"

namespace platform {
class Camera;
}
namespace platform::ui {
class Graphic;
class CanvasGroup;
class RectTransform;
class ScrollRect;
} // namespace platform::ui

namespace platform::tween {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InSine, OutSine, InOutSine, InExpo, OutExpo, InOutElastic };
// The ease at t in 0..1 by its standard formula.
[[gnu::always_inline]] inline float Evaluate(Ease ease, float t) {
    constexpr float Pi = 3.14159265358979323846f;
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f) / 2.0f;
    case Ease::InSine: return 1.0f - std::cos(t * Pi / 2.0f);
    case Ease::OutSine: return std::sin(t * Pi / 2.0f);
    case Ease::InOutSine: return -(std::cos(Pi * t) - 1.0f) / 2.0f;
    case Ease::InExpo: return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutElastic: {
        constexpr float c5 = 2.0f * Pi / 4.5f;
        if (t == 0.0f || t == 1.0f) return t;
        return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f
                        : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5) / 2.0f + 1.0f;
    }
    }
    return t;
}


enum class LoopType { Restart, Yoyo, Incremental };

// Any object (by address), a number or a text.
class TweenId {
public:
    TweenId() = default;
    TweenId(const void* object) : _v(object) {}
    TweenId(long long number) : _v(number) {}
    TweenId(int number) : _v(static_cast<long long>(number)) {}
    TweenId(std::string text) : _v(std::move(text)) {}
    TweenId(const char* text) : _v(std::string(text)) {}
    bool empty() const { return _v.index() == 0; }
    friend bool operator==(const TweenId&, const TweenId&) = default;

private:
    std::variant<std::monostate, const void*, long long, std::string> _v;
};

class Tween;
class SequenceTween;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<SequenceTween>;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween* SetEase(Ease ease) { _ease = ease; return this; }
    Tween* SetDelay(float seconds) { _delay = seconds > 0.0f ? seconds : 0.0f; return this; }
    // -1 loops forever.
    Tween* SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    Tween* SetRelative(bool relative = true) { _relative = relative; return this; }
    Tween* SetId(TweenId id) { X().id = std::move(id); return this; }
    Tween* SetTarget(const void* target) { _target = target; return this; }
    // true: on unscaled time (runs while the time scale is 0).
    Tween* SetUpdate(bool unscaled) { _unscaled = unscaled; return this; }
    Tween* OnStart(std::function<void()> fn) { X().onStart = std::move(fn); return this; }
    Tween* OnUpdate(std::function<void()> fn) { X().onUpdate = std::move(fn); return this; }
    Tween* OnComplete(std::function<void()> fn) { X().onComplete = std::move(fn); return this; }
    Tween* OnKill(std::function<void()> fn) { X().onKill = std::move(fn); return this; }

    // Jumps to the end; OnComplete only with callbacks. An endless tween ends its current loop.
    void Complete(bool withCallbacks = true);
    // Stops it where it is (completing first when asked); OnKill runs.
    void Kill(bool complete = false);
    void Pause() { _paused = true; }
    void Play() { _paused = false; }

    bool IsActive() const { return !_killed; }
    bool IsPlaying() const { return !_killed && !_paused && !_complete; }
    bool IsComplete() const { return _complete; }
    float Duration() const { return _duration; }
    float Elapsed() const { return _position; }
    const TweenId& id() const;
    const void* target() const { return _target; }
    bool unscaled() const { return _unscaled; }
    // A wait a routine yields until the tween completes or is killed.
    std::shared_ptr<CustomYieldInstruction> WaitForCompletion();

protected:
    Tween() = default;
    // Reads the start value (first update after the delay).
    virtual void Startup() {}
    // Sets the value at eased fraction `e` of loop `loop` (0-based).
    virtual void Apply(float e, int loop) = 0;
    // Whether the tween's object is gone (the tween is then killed without callbacks).
    bool OwnerGone() const { return _hasOwner && _owner.expired(); }
    void SetOwner(GameObject& go) {
        _owner = go.weak_from_this();
        _hasOwner = true;
    }
    void SetDuration(float d) {
        _duration = d > 0.0f ? d : 0.0f;
        _invDuration = _duration > 0.0f ? 1.0f / _duration : 0.0f;
    }
    float FullDuration() const;
    bool relative() const { return _relative; }
    LoopType loopType() const { return _loopType; }

private:
    friend class Tweens;
    friend class SequenceTween;
    // Advances by dt; false once finished.
    bool Advance(float dt);
    // Places the tween at `position` seconds into its loops (start-up and callbacks as crossed).
    void Goto(float position, bool callbacks);
    void GotoAlive(float position, bool callbacks); // the owner is known to be there
    void Begin();

    // Hot fields first: the per-frame pass reads only these and the derived tween's values.
    float _duration = 0.0f, _invDuration = 0.0f, _delay = 0.0f, _delayElapsed = 0.0f, _position = 0.0f;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::OutQuad;
    bool _relative = false, _unscaled = false, _started = false, _complete = false, _killed = false, _paused = false;
    bool _inSequence = false, _hasOwner = false;
    GameObjectRef _owner;
    const void* _target = nullptr;
    // Id and callbacks, made when first set, so running tweens stay small.
    struct Extras {
        TweenId id;
        std::function<void()> onStart, onUpdate, onComplete, onKill;
    };
    Extras& X() {
        if (!_extras) _extras = std::make_unique<Extras>();
        return *_extras;
    }
    void Call(std::function<void()> Extras::*which) {
        if (_extras && (*_extras).*which) ((*_extras).*which)();
    }
    std::unique_ptr<Extras> _extras;
};

class SequenceTween final : public Tween {
public:
    SequenceTween() { SetEase(Ease::Linear); }
    // Adds after everything so far; Join runs with the last added; Insert at a time.
    SequenceTween* Append(const TweenPtr& t);
    SequenceTween* Join(const TweenPtr& t);
    SequenceTween* Insert(float at, const TweenPtr& t);
    SequenceTween* AppendInterval(float seconds);
    SequenceTween* PrependInterval(float seconds);
    SequenceTween* AppendCallback(std::function<void()> fn);
    SequenceTween* InsertCallback(float at, std::function<void()> fn);

protected:
    void Apply(float e, int loop) override;

private:
    struct Item {
        float at;
        TweenPtr tween;              // null for a callback
        std::function<void()> call;
    };
    void Add(float at, const TweenPtr& t);
    std::vector<Item> _items;
    float _lastStart = 0.0f;
    float _time = -1.0f;
};

// A value tween over a get/set pair of any type that adds, subtracts and scales.
template <class T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    ValueTween(Getter get, Setter set, T end, float duration) : _get(std::move(get)), _set(std::move(set)), _end(end) {
        SetDuration(duration);
    }
    ValueTween* Owner(GameObject& go) {
        SetOwner(go);
        return this;
    }

protected:
    void Startup() override {
        _from = _get();
        _change = (relative() ? _from + _end : _end) - _from;
    }
    void Apply(float e, int loop) override {
        if (loop > 0 && loopType() == LoopType::Incremental) _set(_from + _change * (static_cast<float>(loop) + e));
        else _set(_from + _change * e);
    }

private:
    Getter _get;
    Setter _set;
    T _end, _from{}, _change{};
};

class Tweens {
public:
    // Frame loop: advances every running tween by the frame's scaled or unscaled delta.
    static void Update();
    static void Add(const TweenPtr& t);
    // By id or target. Kill: without completing (OnKill runs); Complete: to the end.
    static int Kill(const TweenId& idOrTarget, bool complete = false);
    static int Complete(const TweenId& idOrTarget, bool withCallbacks = true);
    static int KillAll(bool complete = false);
    static bool IsTweening(const TweenId& idOrTarget);
    static int PlayingCount();
    static void Reset();
};

// Factories. Each adds the tween to the engine and hands it back for its settings.
TweenPtr DOMove(Transform& t, glm::vec3 to, float duration);
TweenPtr DOLocalMove(Transform& t, glm::vec3 to, float duration);
TweenPtr DORotate(Transform& t, glm::vec3 eulerDegrees, float duration);
TweenPtr DOLocalRotate(Transform& t, glm::vec3 eulerDegrees, float duration);
TweenPtr DOScale(Transform& t, glm::vec3 to, float duration);
TweenPtr DOScale(Transform& t, float to, float duration);
// Swings the local rotation by `punch` degrees `vibrato` times with decaying strength
// (back-swings scaled by `elasticity`) and ends where it began.
TweenPtr DOPunchRotation(Transform& t, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
TweenPtr DOAnchorPos(ui::RectTransform& r, glm::vec2 to, float duration);
TweenPtr DOSizeDelta(ui::RectTransform& r, glm::vec2 to, float duration);
TweenPtr DOFade(ui::Graphic& g, float alpha, float duration);
TweenPtr DOFade(ui::CanvasGroup& g, float alpha, float duration);
TweenPtr DOColor(ui::Graphic& g, glm::vec4 to, float duration);
TweenPtr DOFieldOfView(Camera& c, float to, float duration);
TweenPtr DOOrthoSize(Camera& c, float to, float duration);
TweenPtr DONormalizedPos(ui::ScrollRect& s, glm::vec2 to, float duration);
TweenPtr DOHorizontalNormalizedPos(ui::ScrollRect& s, float to, float duration);
TweenPtr DOVerticalNormalizedPos(ui::ScrollRect& s, float to, float duration);
template <class T>
TweenPtr To(std::function<T()> get, std::function<void(const T&)> set, T end, float duration) {
    auto t = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration);
    Tweens::Add(t);
    return t;
}
// A call after a delay (an empty tween's completion).
TweenPtr DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false);
SequencePtr Sequence();

} // namespace platform::tween
