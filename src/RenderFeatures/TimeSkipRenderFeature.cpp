/*
 * Plays a timed full-screen distortion with an optional particle burst. PlayEffect sets the centre
 * and registers a coroutine, which switches the blit pass on, feeds the curves' values to the
 * material frame by frame, runs the callback on the way and switches the pass off at the end. The
 * material and the pass are shared state of the feature, and the coroutine works on both, so the
 * feature has to live until it finishes.
 */
#include "RenderFeatures/TimeSkipRenderFeature.h"

#include "App/Time.h"
#include "Display/Screen.h"

namespace Game {

int TimeSkipRenderFeature::Spherize() {
    static const int id = platform::Shader::PropertyToID("_Spherize");
    return id;
}
int TimeSkipRenderFeature::Twist() {
    static const int id = platform::Shader::PropertyToID("_Twist");
    return id;
}
int TimeSkipRenderFeature::Center() {
    static const int id = platform::Shader::PropertyToID("_Center");
    return id;
}

void TimeSkipEffectPass::Execute(platform::RenderContext& context, const platform::RenderingData& data) {
    // The pass is enqueued even when idle; this switch, set by IEPlayEffect, decides whether it
    // draws.
    if (Enabled) ColorBlitPass::Execute(context, data);
}

TimeSkipRenderFeature::~TimeSkipRenderFeature() {
    // A feature created later may have taken over Instance, and then it must stay.
    if (Instance == this) Instance = nullptr;
}

void TimeSkipRenderFeature::Create() {
    ColorBlitRendererFeature::Create();
    Instance = this;
}

std::unique_ptr<ColorBlitPass> TimeSkipRenderFeature::MakePass() { return std::make_unique<TimeSkipEffectPass>(name); }

void TimeSkipRenderFeature::SetCenter(glm::vec2 position) {
    if (!_settings.blitMaterial) return;
    auto width = static_cast<float>(platform::Screen::width());
    auto height = static_cast<float>(platform::Screen::height());
    // Turns pixels from the screen centre into a 0 to 1 position. On a 1080 wide screen, x = 0
    // gives 0.5 and x = 270 gives (270 + 540) / 1080 = 0.75.
    _settings.blitMaterial->values().SetVector(
        Center(), {(position.x + width / 2.0f) / width, (position.y + height / 2.0f) / height, 0.0f, 0.0f});
}

void TimeSkipRenderFeature::PlayEffect(Core::Client::ProcessAggregator& processAggregator, std::function<void()> callback) {
    PlayEffect(processAggregator, glm::vec2(0.0f), std::move(callback));
}

void TimeSkipRenderFeature::PlayEffect(Core::Client::ProcessAggregator& processAggregator, glm::vec2 position,
                                       std::function<void()> callback) {
    SetCenter(position);
    processAggregator.RegisterCoroutine(IEPlayEffect(_duration, std::move(callback), &processAggregator),
                                        Core::Client::CoroutineOrder::Default);
}

void TimeSkipRenderFeature::Apply(float progress, platform::ParticleSystem* particles) {
    if (_settings.blitMaterial) {
        _settings.blitMaterial->values().SetFloat(Spherize(), _spherizeCurve.Evaluate(progress));
        _settings.blitMaterial->values().SetFloat(Twist(), _twistCurve.Evaluate(progress));
    }
    // Evaluated even without a material or particles, so emissionOn follows the curve either way.
    _emissionOn = _emissionCurve.Evaluate(progress) > 0.0f;
    if (particles) particles->SetEmissionEnabled(_emissionOn);
}

Core::Client::Routine TimeSkipRenderFeature::IEPlayEffect(float duration, std::function<void()> callback,
                                                          Core::Client::ProcessAggregator* processAggregator) {
    if (_blitPass) _blitPass->Enabled = true;
    double t0 = platform::Time::time();
    platform::ParticleSystem* particles = _particles.empty() ? nullptr : platform::ParticleSystem::Create(_particles);
    // The raw pointer says nothing about lifetime, so this reference tracks the object; if
    // something destroys the burst midway, alive gives null and the distortion plays on.
    platform::GameObjectRef particlesObject = particles ? particles->gameObject().Ref() : platform::GameObjectRef();
    if (particles) particles->Play();
    auto alive = [&] { return particlesObject.expired() ? nullptr : particles; };
    // A duration of 0 or less counts as finished at once: the first loop is skipped, the callback
    // still runs, and the end state is applied without a yield.
    auto progress = [&] { return duration > 0.0f ? static_cast<float>((platform::Time::time() - t0) / duration) : 1.0f; };
    // Until 80 %: the values follow the curves, one frame at a time.
    float r = progress();
    while (r < CallbackTimeRatio) {
        Apply(r, alive());
        co_yield nullptr;
        r = progress();
    }
    // Reached once, in the first step at or past 0.8; with a duration of 2 s that is 1.6 s in,
    // while the distortion is still running.
    if (callback) callback();
    for (;;) {
        r = progress();
        if (r >= 1.0f) {
            // A late frame may overshoot, say to 1.03, so the curves are read at exactly 1 to
            // leave their end values behind.
            Apply(1.0f, alive());
            if (_blitPass) _blitPass->Enabled = false;
            // The object stays one more second so that particles already emitted can fade. The
            // lambda holds its own copy of the reference, because the coroutine's locals are gone
            // by then.
            if (processAggregator)
                processAggregator->FireAfterDelay(
                    [particlesObject] {
                        if (auto go = particlesObject.lock()) platform::GameObject::Destroy(go.get());
                    },
                    1.0f);
            co_return;
        }
        Apply(r, alive());
        co_yield nullptr;
    }
}

} // namespace Game
