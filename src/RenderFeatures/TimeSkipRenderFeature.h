#pragma once
// The time-skip effect: a spherize-and-twist distortion of the whole picture about a
// centre, driven by curves over the effect's progress, with a particle burst. The
// feature publishes itself as Instance when created; the time-skip booster plays it.
//   TimeSkipRenderFeature::Instance->PlayEffect(processAggregator, [] { /* at 80 % */ });
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Particles/ParticleEffect.h"
#include "Particles/ParticleSystem.h"
#include "RenderFeatures/ColorBlit.h"
#include "Scene/GameObject.h"

namespace Game {

class TimeSkipEffectPass : public ColorBlitPass {
public:
    using ColorBlitPass::ColorBlitPass;
    void Execute(platform::RenderContext& context, const platform::RenderingData& data) override;
};

class TimeSkipRenderFeature : public ColorBlitRendererFeature {
public:
    static constexpr float CallbackTimeRatio = 0.8f;
    static int Spherize();
    static int Twist();
    static int Center();
    // The last created feature.
    static inline TimeSkipRenderFeature* Instance = nullptr;

    ~TimeSkipRenderFeature() override;
    void Create() override;

    // Centred on the screen, or on a point in pixels from the screen centre; the callback
    // runs once at 80 % of the effect. The routine runs on the caller's aggregator.
    void PlayEffect(Core::Client::ProcessAggregator& processAggregator, std::function<void()> callback);
    void PlayEffect(Core::Client::ProcessAggregator& processAggregator, glm::vec2 position, std::function<void()> callback);

    std::string _particles;  // the burst's effect name (empty: none)
    platform::ParticleCurve _spherizeCurve;
    platform::ParticleCurve _twistCurve;
    platform::ParticleCurve _emissionCurve;
    float _duration = 2.0f;

    // Whether the burst emits now (the emission curve above 0).
    bool emissionOn() const { return _emissionOn; }

protected:
    std::unique_ptr<ColorBlitPass> MakePass() override;
    bool SkipsCamera(const platform::RenderingData& data) const override { return data.isSceneViewCamera; }

private:
    void SetCenter(glm::vec2 position);
    void Apply(float progress, platform::ParticleSystem* particles);
    Core::Client::Routine IEPlayEffect(float duration, std::function<void()> callback,
                                       Core::Client::ProcessAggregator* processAggregator);
    bool _emissionOn = false;
};

} // namespace Game
