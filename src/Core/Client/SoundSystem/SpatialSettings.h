/*
 * Bundles the values that AudioPlayerWrapper::SetSpatialSettings copies onto an audio source.
 */
#pragma once
#include "Audio/AudioSource.h"

namespace Core::Client {

// How positional a sound is; None() is a flat sound.
struct SpatialSettings {
    SpatialSettings() = default;
    SpatialSettings(float blend, float minDist, float maxDist, float doppler, platform::AudioRolloffMode rolloffMode)
        : SpatialBlend(blend), MinDistance(minDist), MaxDistance(maxDist), Doppler(doppler), RolloffMode(rolloffMode) {}
    static SpatialSettings None() { return SpatialSettings(); }

    // None() relies on these defaults: blend 0 makes the sound flat, so changing it would alter
    // music tracks too.
    float SpatialBlend = 0.0f;
    float MinDistance = 7.0f;
    float MaxDistance = 30.0f;
    float Doppler = 0.0f;
    platform::AudioRolloffMode RolloffMode = platform::AudioRolloffMode::Linear;
};

} // namespace Core::Client
