/*
 * Drives a figure with one endless coroutine, Stroll, which Init registers after it has injected
 * the services, chosen the timings and placed the figure. Stroll moves the figure through the
 * navigation agent, turns it by hand and raises the two emoji events for whoever listens. Every
 * random choice goes through Random(), so a given source replays the same walk. The walk points
 * are borrowed pointers and must stay alive as long as the coroutine runs.
 */
#include "Game/GameView/Managers/ManagerView.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "Animation/Animator.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "App/Time.h"
#include "Tween/Tween.h"

namespace Game {

const Definitions::Managers::ManagersViewBehaviourDef& ManagerView::DefaultViewBehaviour() {
    static const Definitions::Managers::ManagersViewBehaviourDef defaults{3.0f, 8.0f, 2.0f};
    return defaults;
}

void ManagerView::Init(std::function<void()> onClick, std::vector<platform::Transform*> walkPoints, bool showPurchaseEffect) {
    AppSystems::DependencyScope::Inject(*this);
    _onClick = std::move(onClick);
    _walkPoints = std::move(walkPoints);
    const auto& defs = _gameContext->Defs;
    // Each link of the design data may be absent. The fallback is a static object, so the stored
    // pointer stays valid either way.
    _viewBehaviourDef = defs && defs->Managers && defs->Managers->ViewBehaviour ? defs->Managers->ViewBehaviour.get()
                                                                                   : &DefaultViewBehaviour();
    _navMeshAgent = gameObject().GetComponent<platform::NavMeshAgent>();
    if (!_navMeshAgent) _navMeshAgent = gameObject().AddComponent<platform::NavMeshAgent>();
    _animator = gameObject().GetComponentInChildren<platform::Animator>();
    _currentWalkPoint = 0;

    // The agent is off while the transform is set directly, so the jump to the first spot is not
    // made with the agent running.
    _navMeshAgent->SetEnabled(false);
    if (!_walkPoints.empty()) {
        transform().SetPosition(_walkPoints[0]->position());
        transform().SetRotation(showPurchaseEffect ? glm::angleAxis(glm::radians(ToCameraYawDegrees), glm::vec3(0, 1, 0))
                                                   : _walkPoints[0]->rotation());
    }
    _navMeshAgent->SetEnabled(true);

    // Stroll indexes the walk points without a check, so it must not be registered when there are
    // none; such a figure stays where it was created.
    if (!_walkPoints.empty()) _processAggregator->RegisterCoroutine(Stroll(showPurchaseEffect ? PurchaseEffectDelay : 0.0f));
    if (showPurchaseEffect) PlayAppearAnimationAndEffect();
}

void ManagerView::PlayAppearAnimationAndEffect() {
    if (_animator) _animator->Play(AnimationStatePresentation);
}

void ManagerView::NotifyClicked(const glm::vec3&) {
    if (_onClick) _onClick();
}

void ManagerView::OnDestroy() {
    // Null if Init never ran, since the injection happens there.
    if (_processAggregator) _processAggregator->Uninit();
}

// Draws again until the spot differs from the current one. With 3 spots and current 1, a draw of 1
// is thrown away and 0 or 2 is taken. A single spot has to return early, or the loop would never
// end.
int ManagerView::PickNextWalkPoint() {
    const int count = static_cast<int>(_walkPoints.size());
    if (count <= 1) return 0;
    int next = _currentWalkPoint;
    while (next == _currentWalkPoint) next = Random().Range(0, count);
    return next;
}

float ManagerView::RandomStay() {
    // Uniform in [MinStayTime, MaxStayTime], both bounds included.
    constexpr std::int64_t Steps = 1000000;
    // Range leaves out its upper bound, hence Steps + 1 to let the share reach 1. With bounds of 3
    // and 8 s, a draw of 500000 gives a share of 0.5 and a stay of 5.5 s.
    const float share = static_cast<float>(Random().Range(std::int64_t{0}, Steps + 1)) / static_cast<float>(Steps);
    return _viewBehaviourDef->MinStayTime + share * (_viewBehaviourDef->MaxStayTime - _viewBehaviourDef->MinStayTime);
}

// Needs at least one walk point. The figure starts on spot 0, so with several spots the first walk
// leads to another one; with one spot the arrival test passes at once and the figure just turns,
// shows its emoji and waits.
Core::Client::Routine ManagerView::Stroll(float startDelay) {
    if (startDelay > 0.0f) co_yield Core::Client::CoroutineSystemWaitForSeconds(startDelay);
    while (true) {
        _currentWalkPoint = PickNextWalkPoint();
        platform::Transform* spot = _walkPoints[static_cast<size_t>(_currentWalkPoint)];
        _navMeshAgent->SetDestination(spot->position());
        if (_animator) _animator->SetBool(AnimatorIsWalking, true);
        while (true) {
            // The distance includes height, so a spot has to lie near the level the figure walks
            // on to count as reached.
            const glm::vec3 d = transform().position() - spot->position();
            if (glm::dot(d, d) <= ArrivalDistanceSquared) break;
            co_yield nullptr;
        }
        if (_animator) _animator->SetBool(AnimatorIsWalking, false);
        // Arrival is accepted a little short of the spot. Making the present position the
        // destination keeps the agent from walking on during the turn.
        _navMeshAgent->SetDestination(transform().position());
        // The turn to the spot's rotation over 1 s, eased in and out (sine), stepped here so
        // a turn costs no allocation.
        const glm::quat from = transform().rotation(), to = spot->rotation();
        for (float t = 0.0f; t < TurnDuration;) {
            co_yield nullptr;
            t += platform::Time::deltaTime();
            // The cap makes the last step land exactly on the spot's rotation: frames of 0.4 s
            // give shares of 0.4, 0.8 and 1, not 1.2.
            const float share = std::min(1.0f, t / TurnDuration);
            transform().SetRotation(glm::slerp(from, to, platform::tween::Evaluate(platform::tween::Ease::InOutSine, share)));
        }
        OnShowEmoji.Invoke();
        co_yield Core::Client::CoroutineSystemWaitForSeconds(_viewBehaviourDef->EmojiDuration);
        OnHideEmoji.Invoke();
        // The stay includes the emoji's time: a stay of 5 s with a 2 s emoji leaves 3 s here. A
        // stay shorter than the emoji leaves no further wait.
        co_yield Core::Client::CoroutineSystemWaitForSeconds(std::max(0.0f, RandomStay() - _viewBehaviourDef->EmojiDuration));
    }
}

} // namespace Game
