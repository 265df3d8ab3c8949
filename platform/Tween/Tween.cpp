/*
 * Animates values over time: factories build a tween and put it in one shared list, and a
 * per-frame pass advances it until it completes or is killed. Time runs from Tweens::Update
 * through Advance, which handles delay and completion, to GotoAlive, which turns seconds into a
 * loop index and an eased fraction for the virtual Apply. Startup runs at the first positioning,
 * not at creation, so options that it reads must be set before then. A sequence is itself a tween
 * whose Apply positions its children, and _inSequence keeps those out of the shared pass. Dead
 * tweens are flagged first and erased when a pass ends.
 */
#include "Tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "App/Time.h"
#include "Scene/Camera.h"
#include "Gui/Canvas.h"
#include "Gui/Controls.h"
#include "Gui/Graphic.h"

namespace platform::tween {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// The list shares ownership of its tweens. The updating flag tells Reset that a pass is walking
// the list, so it must not be cleared.
struct Engine {
    std::vector<TweenPtr> active;
    bool updating = false;
};

Engine& E() {
    static Engine engine;
    return engine;
}

// A tween answers to its own id or to the address of its target; one without a target is matched
// by id alone.
bool Matches(const Tween& t, const TweenId& id) { return t.id() == id || (t.target() && TweenId(t.target()) == id); }

class RotationTween final : public Tween {
public:
    RotationTween(Transform& t, glm::quat to, bool local, float duration) : _t(&t), _end(to), _local(local) {
        SetDuration(duration);
        // The tween keeps a raw pointer to the transform, so it depends on the owner: Advance and
        // Goto check OwnerGone before touching it.
        SetOwner(t.gameObject());
        SetTarget(&t);
    }

protected:
    void Startup() override {
        _from = _local ? _t->localRotation() : _t->rotation();
        // A relative rotation is multiplied on the right, so it turns about the axes of the start
        // rotation.
        _to = relative() ? _from * _end : _end;
    }
    void Apply(float e, int) override {
        // slerp takes the shorter arc: a turn of 270 degrees is shown as 90 degrees the other way.
        glm::quat q = glm::slerp(_from, _to, e);
        if (_local) _t->SetLocalRotation(q);
        else _t->SetRotation(q);
    }

private:
    Transform* _t;
    glm::quat _end, _from{1, 0, 0, 0}, _to{1, 0, 0, 0};
    bool _local;
};

class PunchRotationTween final : public Tween {
public:
    PunchRotationTween(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity)
        : _t(&t), _punch(punch), _vibrato(static_cast<float>(std::max(vibrato, 1))), _elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {
        SetDuration(duration);
        SetOwner(t.gameObject());
        SetTarget(&t);
        // With a linear ease the swings are evenly spaced in time.
        SetEase(Ease::Linear);
    }

protected:
    void Startup() override { _from = _t->localRotation(); }
    // The sine makes _vibrato half waves while 1 - e shrinks them to zero, so the rotation ends
    // back at _from. With vibrato 10 and elasticity 0.5, e = 0.05 gives 0.95 of the punch and e =
    // 0.15 gives -0.5 * 0.85 = -0.425 of it.
    void Apply(float e, int) override {
        float swing = std::sin(Pi * _vibrato * e);
        // Elasticity scales the backward swings alone; at 0 the transform swings to one side and
        // returns.
        if (swing < 0.0f) swing *= _elasticity;
        glm::vec3 angles = _punch * (swing * (1.0f - e));
        _t->SetLocalRotation(_from * glm::quat(glm::radians(angles)));
    }

private:
    Transform* _t;
    glm::vec3 _punch;
    float _vibrato, _elasticity;
    glm::quat _from{1, 0, 0, 0};
};

// Local position, world position or local scale of a transform, set directly (the
// most common tweens, kept free of indirect calls).
class TransformTween final : public Tween {
public:
    enum class Kind { LocalPosition, Position, LocalScale };
    TransformTween(Transform& t, Kind kind, glm::vec3 end, float duration) : _t(&t), _kind(kind), _end(end) {
        SetDuration(duration);
        SetOwner(t.gameObject());
        SetTarget(&t);
    }

protected:
    void Startup() override {
        _from = Get();
        // Storing the change serves both modes: from 4, an absolute end of 10 gives 6 and a
        // relative end of 10 gives 10.
        _change = (relative() ? _from + _end : _end) - _from;
    }
    void Apply(float e, int loop) override {
        // Incremental loops carry on from where the last one ended: from 4 with a change of 6,
        // loop 2 at e = 0.5 gives 4 + 6 * 2.5 = 19.
        float k = loop > 0 && loopType() == LoopType::Incremental ? static_cast<float>(loop) + e : e;
        glm::vec3 v = _from + _change * k;
        if (_kind == Kind::LocalPosition) _t->SetLocalPosition(v);
        else if (_kind == Kind::LocalScale) _t->SetLocalScale(v);
        else _t->SetPosition(v);
    }

private:
    glm::vec3 Get() const {
        return _kind == Kind::LocalPosition ? _t->localPosition() : _kind == Kind::LocalScale ? _t->localScale() : _t->position();
    }
    Transform* _t;
    Kind _kind;
    glm::vec3 _end, _from{0.0f}, _change{0.0f};
};

// Lets time pass without changing a value; DelayedCall uses it for its completion callback.
class EmptyTween final : public Tween {
public:
    explicit EmptyTween(float duration) { SetDuration(duration); }

protected:
    void Apply(float, int) override {}
};

// Holds the tween weakly, so a waiting coroutine does not keep it alive; the wait also ends when
// the tween is destroyed or no longer active.
class CompletionWait final : public CustomYieldInstruction {
public:
    explicit CompletionWait(std::weak_ptr<Tween> t) : _t(std::move(t)) {}
    bool keepWaiting() const override {
        auto t = _t.lock();
        return t && t->IsActive() && !t->IsComplete();
    }

private:
    std::weak_ptr<Tween> _t;
};

// Common path for tweens driven by a getter and setter. The factories' lambdas refer to the
// component directly, so the owner is set before the tween joins the list.
template <class T>
TweenPtr Make(GameObject& owner, const void* target, std::function<T()> get, std::function<void(const T&)> set, T end,
              float duration) {
    auto t = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration);
    t->Owner(owner)->SetTarget(target);
    Tweens::Add(t);
    return t;
}

} // namespace

// --- Tween --------------------------------------------------------------------------

const TweenId& Tween::id() const {
    static const TweenId none;
    return _extras ? _extras->id : none;
}

Tween* Tween::SetLoops(int loops, LoopType type) {
    // Zero becomes one loop and any negative count becomes -1, which means endless; the rest of
    // the code tests the sign.
    _loops = loops == 0 ? 1 : loops < 0 ? -1 : loops;
    _loopType = type;
    return this;
}

float Tween::FullDuration() const {
    if (_loops < 0) return std::numeric_limits<float>::infinity();
    return _duration * static_cast<float>(_loops);
}

void Tween::Begin() {
    // Set before the callback, so an onStart that repositions the tween does not begin it again.
    // Startup comes first, so start values are read before onStart can change them.
    _started = true;
    Startup();
    Call(&Extras::onStart);
}

// Entry for callers that have not checked the owner; Advance has, and calls GotoAlive directly.
void Tween::Goto(float position, bool callbacks) {
    if (OwnerGone()) return;
    GotoAlive(position, callbacks);
}

void Tween::GotoAlive(float position, bool callbacks) {
    if (!_started) Begin();
    if (position < 0.0f) position = 0.0f;
    const bool finite = _loops > 0;
    const float full = finite ? _duration * static_cast<float>(_loops) : 0.0f;
    if (finite && position > full) position = full;
    _position = position;
    int loop = 0;
    // Stays 1 for a zero duration, so such a tween goes straight to its end.
    float t = 1.0f;
    if (_duration > 0.0f) {
        float x = position * _invDuration;
        loop = static_cast<int>(x);
        t = x - static_cast<float>(loop);
        // With duration 2 and 3 loops, position 6 gives loop 3 and t = 0, which would show the
        // start value; this turns it into loop 2 and t = 1.
        if (finite && (loop >= _loops || (loop > 0 && t == 0.0f && position >= full))) {
            // the very end belongs to the last loop
            loop = _loops - 1;
            t = 1.0f;
        }
    } else if (finite) {
        loop = _loops - 1;
    }
    // Odd Yoyo loops run backward. Time is mirrored before easing, so the way back retraces the
    // same curve, and two loops end at the start value.
    bool back = _loopType == LoopType::Yoyo && (loop & 1) != 0;
    Apply(Evaluate(_ease, back ? 1.0f - t : t), loop);
    if (callbacks && _extras && _extras->onUpdate) _extras->onUpdate();
}

// Returns false once the tween is dead. Paused tweens stay alive but consume no time, not even
// their delay.
bool Tween::Advance(float dt) {
    if (_killed) return false;
    if (_paused || _complete) return true;
    if (OwnerGone()) {
        // A tween whose owner is gone ends silently: neither onComplete nor onKill is called.
        _killed = true;
        return false;
    }
    if (_delayElapsed < _delay) {
        _delayElapsed += dt;
        if (_delayElapsed < _delay) return true;
        // Time beyond the delay goes to the animation: a delay of 0.5 with 0.48 elapsed and a step
        // of 0.05 leaves 0.03.
        dt = _delayElapsed - _delay;
    }
    float next = _position + dt;
    if (_loops > 0 && next >= _duration * static_cast<float>(_loops)) {
        GotoAlive(next, true);
        // Both flags are set before the callbacks, so a Kill or Complete called from one of them
        // returns at once.
        _complete = true;
        _killed = true;
        Call(&Extras::onComplete);
        Call(&Extras::onKill);
        return false;
    }
    GotoAlive(next, true);
    return true;
}

// Skips any remaining delay and does not call onUpdate. A tween that has not started still begins
// here, onStart included, if its owner exists. withCallbacks governs onComplete alone; onKill is
// called either way.
void Tween::Complete(bool withCallbacks) {
    if (_killed || _complete) return;
    float end = FullDuration();
    if (_loops < 0) end = _duration > 0.0f ? std::ceil(_position / _duration + 1e-6f) * _duration : 0.0f;
    Goto(end, false);
    _complete = true;
    _killed = true;
    if (withCallbacks) Call(&Extras::onComplete);
    Call(&Extras::onKill);
}

void Tween::Kill(bool complete) {
    if (_killed) return;
    if (complete) {
        Complete(true);
        // Complete has already called onKill, so falling through would call it twice.
        return;
    }
    _killed = true;
    Call(&Extras::onKill);
}

std::shared_ptr<CustomYieldInstruction> Tween::WaitForCompletion() {
    return std::make_shared<CompletionWait>(weak_from_this());
}

// --- SequenceTween -----------------------------------------------------------------------

void SequenceTween::Add(float at, const TweenPtr& t) {
    if (!t) return;
    // Factories have already put the child in the shared list. This flag makes Update skip it and
    // then erase it there, leaving the sequence as its owner and driver.
    t->_inSequence = true;
    _items.push_back(Item{at, t, {}});
    _lastStart = at;
    // An endless child counts as one loop, which keeps the sequence finite. Length is measured
    // now, so later changes to the child's delay or loops do not extend the sequence. A child at 1
    // with delay 0.5 and two loops of 1 second ends at 3.5.
    float length = t->_loops < 0 ? t->_duration : t->FullDuration();
    SetDuration(std::max(Duration(), at + t->_delay + length));
}

SequenceTween* SequenceTween::Append(const TweenPtr& t) {
    Add(Duration(), t);
    return this;
}

// Starts with the tween added last, by whichever method. Intervals and callbacks do not count:
// after a tween at 0 and AppendInterval(2), a joined tween still starts at 0.
SequenceTween* SequenceTween::Join(const TweenPtr& t) {
    Add(_lastStart, t);
    return this;
}

SequenceTween* SequenceTween::Insert(float at, const TweenPtr& t) {
    Add(std::max(0.0f, at), t);
    return this;
}

SequenceTween* SequenceTween::AppendInterval(float seconds) {
    SetDuration(Duration() + std::max(0.0f, seconds));
    return this;
}

// Shifts what has been added so far, including the start that Join uses; items added later are not
// moved.
SequenceTween* SequenceTween::PrependInterval(float seconds) {
    seconds = std::max(0.0f, seconds);
    for (auto& i : _items) i.at += seconds;
    _lastStart += seconds;
    SetDuration(Duration() + seconds);
    return this;
}

SequenceTween* SequenceTween::AppendCallback(std::function<void()> fn) {
    _items.push_back(Item{Duration(), nullptr, std::move(fn)});
    return this;
}

// Unlike Insert, this does not lengthen the sequence.
SequenceTween* SequenceTween::InsertCallback(float at, std::function<void()> fn) {
    _items.push_back(Item{std::max(0.0f, at), nullptr, std::move(fn)});
    return this;
}

// Items are visited in the order they were added, not by time. A callback runs when the step
// crosses its time: at 1.0 it runs in the step from 0.9 to 1.1 and not in the next.
void SequenceTween::Apply(float e, int) {
    float time = e * Duration();
    // The value -1 lies before every item, so callbacks at time 0 run again too. Yoyo is left out
    // because its time really runs backward, where callbacks stay silent.
    if (time < _time && loopType() != LoopType::Yoyo) _time = -1.0f; // a restarted loop calls its callbacks again
    for (auto& item : _items) {
        if (!item.tween) {
            if (_time < item.at && time >= item.at && item.call) item.call();
            continue;
        }
        Tween& child = *item.tween;
        if (child._killed && !child._complete) continue;
        float start = item.at + child._delay;
        // An unstarted child waits for its time, so its Startup reads the values that earlier
        // children left. A started one is still positioned when time goes back, clamped to its
        // beginning.
        if (time < start && !child._started) continue;
        float length = child._loops < 0 ? child._duration : child.FullDuration();
        float local = std::clamp(time - start, 0.0f, length);
        child.Goto(local, true);
        if (local >= length && !child._complete) {
            // Not marked as killed, so a later loop can play the child again; the branch below
            // clears the flag so that onComplete can run again.
            child._complete = true;
            child.Call(&Extras::onComplete);
        } else if (local < length) {
            child._complete = false;
        }
    }
    _time = time;
}

// --- Tweens -----------------------------------------------------------------------------------

void Tweens::Add(const TweenPtr& t) { E().active.push_back(t); }

void Tweens::Update() {
    auto& e = E();
    e.updating = true;
    const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    const size_t n = e.active.size(); // tweens made during the pass start next frame
    for (size_t i = 0; i < n; ++i) {
        // Callbacks may add tweens and reallocate the list, so it is indexed afresh each time. The
        // raw pointer stays valid because entries are erased after the pass.
        Tween* t = e.active[i].get();
        if (t->_inSequence) continue;
        t->Advance(t->_unscaled ? unscaled : scaled);
    }
    e.updating = false;
    std::erase_if(e.active, [](const TweenPtr& t) { return t->_killed || t->_inSequence; });
}

int Tweens::Kill(const TweenId& id, bool complete) {
    int count = 0;
    for (size_t i = 0; i < E().active.size(); ++i) {
        // The copy keeps the tween alive through its callbacks. Children of a sequence are
        // skipped, and killed entries stay in the list until the next Update.
        TweenPtr t = E().active[i];
        if (t->_killed || t->_inSequence || !Matches(*t, id)) continue;
        t->Kill(complete);
        ++count;
    }
    return count;
}

int Tweens::Complete(const TweenId& id, bool withCallbacks) {
    int count = 0;
    for (size_t i = 0; i < E().active.size(); ++i) {
        TweenPtr t = E().active[i];
        if (t->_killed || t->_inSequence || !Matches(*t, id)) continue;
        t->Complete(withCallbacks);
        ++count;
    }
    return count;
}

int Tweens::KillAll(bool complete) {
    int count = 0;
    // The size is read at each step, so tweens that a callback adds meanwhile are killed too.
    for (size_t i = 0; i < E().active.size(); ++i) {
        TweenPtr t = E().active[i];
        if (t->_killed || t->_inSequence) continue;
        t->Kill(complete);
        ++count;
    }
    return count;
}

// A tween still in its delay counts; a paused one does not.
bool Tweens::IsTweening(const TweenId& id) {
    return std::any_of(E().active.begin(), E().active.end(),
                       [&](const TweenPtr& t) { return !t->_killed && !t->_inSequence && !t->_paused && Matches(*t, id); });
}

int Tweens::PlayingCount() {
    return static_cast<int>(std::count_if(E().active.begin(), E().active.end(),
                                          [](const TweenPtr& t) { return t->IsPlaying() && !t->_inSequence; }));
}

// Drops all tweens without callbacks. During a pass they are only flagged, since clearing would
// destroy the tween being run; the pass erases them at its end.
void Tweens::Reset() {
    auto& e = E();
    for (auto& t : e.active) t->_killed = true;
    if (!e.updating) e.active.clear();
}

// --- Factories --------------------------------------------------------------------------------

TweenPtr DOMove(Transform& t, glm::vec3 to, float d) {
    auto tw = std::make_shared<TransformTween>(t, TransformTween::Kind::Position, to, d);
    // Callers can still chain options on the returned tween, because nothing advances it before
    // the next pass.
    Tweens::Add(tw);
    return tw;
}

TweenPtr DOLocalMove(Transform& t, glm::vec3 to, float d) {
    auto tw = std::make_shared<TransformTween>(t, TransformTween::Kind::LocalPosition, to, d);
    Tweens::Add(tw);
    return tw;
}

TweenPtr DORotate(Transform& t, glm::vec3 euler, float d) {
    // Angles come in degrees, while glm builds the quaternion from radians.
    auto r = std::make_shared<RotationTween>(t, glm::quat(glm::radians(euler)), false, d);
    Tweens::Add(r);
    return r;
}

TweenPtr DOLocalRotate(Transform& t, glm::vec3 euler, float d) {
    auto r = std::make_shared<RotationTween>(t, glm::quat(glm::radians(euler)), true, d);
    Tweens::Add(r);
    return r;
}

TweenPtr DOScale(Transform& t, glm::vec3 to, float d) {
    auto tw = std::make_shared<TransformTween>(t, TransformTween::Kind::LocalScale, to, d);
    Tweens::Add(tw);
    return tw;
}

TweenPtr DOScale(Transform& t, float to, float d) { return DOScale(t, glm::vec3(to), d); }

TweenPtr DOPunchRotation(Transform& t, glm::vec3 punch, float d, int vibrato, float elasticity) {
    auto p = std::make_shared<PunchRotationTween>(t, punch, d, vibrato, elasticity);
    Tweens::Add(p);
    return p;
}

// The target is the component passed in, so Tweens::Kill finds this tween by that address, not by
// that of another component on the same object.
TweenPtr DOAnchorPos(ui::RectTransform& r, glm::vec2 to, float d) {
    return Make<glm::vec2>(r.gameObject(), &r, [&r] { return r.anchoredPosition(); },
                           [&r](const glm::vec2& v) { r.SetAnchoredPosition(v); }, to, d);
}

TweenPtr DOSizeDelta(ui::RectTransform& r, glm::vec2 to, float d) {
    return Make<glm::vec2>(r.gameObject(), &r, [&r] { return r.sizeDelta(); }, [&r](const glm::vec2& v) { r.SetSizeDelta(v); }, to, d);
}

TweenPtr DOFade(ui::Graphic& g, float alpha, float d) {
    return Make<float>(g.gameObject(), &g, [&g] { return g.color().a; },
                       [&g](const float& a) {
                           // Reads the colour afresh at each step and replaces alpha alone, so RGB
                           // changes made meanwhile survive.
                           glm::vec4 c = g.color();
                           c.a = a;
                           g.SetColor(c);
                       },
                       alpha, d);
}

TweenPtr DOFade(ui::CanvasGroup& g, float alpha, float d) {
    return Make<float>(g.gameObject(), &g, [&g] { return g.alpha(); }, [&g](const float& a) { g.SetAlpha(a); }, alpha, d);
}

TweenPtr DOColor(ui::Graphic& g, glm::vec4 to, float d) {
    return Make<glm::vec4>(g.gameObject(), &g, [&g] { return g.color(); }, [&g](const glm::vec4& c) { g.SetColor(c); }, to, d);
}

TweenPtr DOFieldOfView(Camera& c, float to, float d) {
    return Make<float>(c.gameObject(), &c, [&c] { return c.fieldOfView(); }, [&c](const float& v) { c.SetFieldOfView(v); }, to, d);
}

TweenPtr DOOrthoSize(Camera& c, float to, float d) {
    return Make<float>(c.gameObject(), &c, [&c] { return c.orthographicSize(); },
                       [&c](const float& v) { c.SetOrthographicSize(v); }, to, d);
}

TweenPtr DONormalizedPos(ui::ScrollRect& s, glm::vec2 to, float d) {
    return Make<glm::vec2>(s.gameObject(), &s, [&s] { return s.normalizedPosition(); },
                           [&s](const glm::vec2& v) { s.SetNormalizedPosition(v); }, to, d);
}

TweenPtr DOHorizontalNormalizedPos(ui::ScrollRect& s, float to, float d) {
    return Make<float>(s.gameObject(), &s, [&s] { return s.horizontalNormalizedPosition(); },
                       [&s](const float& v) { s.SetHorizontalNormalizedPosition(v); }, to, d);
}

TweenPtr DOVerticalNormalizedPos(ui::ScrollRect& s, float to, float d) {
    return Make<float>(s.gameObject(), &s, [&s] { return s.verticalNormalizedPosition(); },
                       [&s](const float& v) { s.SetVerticalNormalizedPosition(v); }, to, d);
}

// No owner is set, so the call is not tied to an object's life: whatever fn captures must still be
// valid when it runs. With 0 seconds it runs in the next pass that advances it.
TweenPtr DelayedCall(float seconds, std::function<void()> fn, bool unscaled) {
    auto t = std::make_shared<EmptyTween>(seconds);
    t->SetUpdate(unscaled)->OnComplete(std::move(fn));
    Tweens::Add(t);
    return t;
}

// Joins the list while still empty, so add the items before the next pass starts to advance it.
SequencePtr Sequence() {
    auto s = std::make_shared<SequenceTween>();
    Tweens::Add(s);
    return s;
}

} // namespace platform::tween
