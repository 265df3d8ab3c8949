#pragma once
// The sound device and the clock of playback. Sources keep their own timeline on
// this clock, so whether a sound plays does not depend on the device: with no
// device (or SDL_AUDIODRIVER=dummy) everything runs silently through the same code.
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class AudioClip;
class AudioSource;

class AudioSystem {
public:
    // Opens the device on first use; false when there is none (then silent).
    static bool EnsureOpen();
    static bool IsDeviceOpen();
    // Halts every channel and closes the device; the next EnsureOpen tries again. Clips
    // still converting stay silent; the sources waiting for them run their timelines.
    static void Close();
    // Once a frame, on the main thread: clips whose conversion finished become playable
    // and the sources that were asked to play them start.
    static void Update();
    // Sample rate of the open device (or the rate a silent run pretends).
    static int OutputFrequency();

    // Monotonic seconds that playback is timed by. Tests replace the source.
    static double Now();
    static void SetClock(std::function<double()> clock);

    // The audio configuration changed (an output device came or went). The backend
    // reports it; handlers get whether the device changed.
    static int AddConfigurationChangedHandler(std::function<void(bool deviceWasChanged)> handler);
    static void RemoveConfigurationChangedHandler(int id);
    static void NotifyConfigurationChanged(bool deviceWasChanged);

    // Used by sources: a channel playing a native chunk, tagged with its owner.
    static int PlayChannel(void* chunk, bool loop, std::uint64_t owner);
    static void HaltChannel(int channel, std::uint64_t owner);
    static void PauseChannel(int channel, std::uint64_t owner, bool paused);
    static void SetChannelVolume(int channel, std::uint64_t owner, float gain);
    // Sources register so that a change of a mixer level reaches the ones playing.
    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
    static void RefreshVolumes();

    // Used by clips: `work` runs on the audio worker thread (pure sample work, never
    // SDL_mixer); the clip is taken up by Update once its work is done.
    static void RunConversion(std::function<void()> work);
    static void AddLoadingClip(std::weak_ptr<AudioClip> clip);
    // Where conversions run instead of the worker (tests hold them back); empty: the worker.
    static void SetConversionRunner(std::function<void(std::function<void()>)> runner);
};

} // namespace platform
