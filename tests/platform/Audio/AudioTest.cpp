/*
 * Checks audio playback, clip loading and mixer gains against a clock that the tests move by hand,
 * so timelines can be checked without waiting. File clips start out as loading, are converted as
 * separate work, and become playable when a later system update takes up the finished result.
 * Tests either hold that work in a queue and run it at a chosen moment, or let the real worker run
 * and poll for it. The clock and the held queue live in the fixture, so its callbacks are removed
 * from the audio system at teardown.
 */
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "Backend/ProcessState.h"
#include "Backend/FrameLoop.h"
#include "Assets/Assets.h"
#include "Assets/TextResources.h"
#include "Audio/AudioClip.h"
#include "Audio/AudioMixer.h"
#include "Audio/AudioSource.h"
#include "Audio/AudioSystem.h"
#include "Display/Screen.h"

namespace {

using namespace platform;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ProcessState::Reset();
        // Built-in mixers are shared between callers, so volumes set by one test would otherwise
        // be met by the next.
        AudioMixer::ResetBuiltins();
        AudioSystem::SetClock([this] { return now; });
    }
    void TearDown() override {
        platform::ProcessState::Reset();
        // The clock and the conversion runner capture this fixture; they are replaced by empty
        // functions before it is destroyed.
        AudioSystem::SetClock({});
        AudioSystem::SetConversionRunner({});
        AudioMixer::ResetBuiltins();
        Assets::Reset();
    }

    // Conversions wait here until the test runs them.
    void HoldConversions() {
        AudioSystem::SetConversionRunner([this](std::function<void()> work) { held.push_back(std::move(work)); });
    }
    void RunHeldConversions() {
        // Moved into a local first, so that work which queues more work appends to the member and
        // does not disturb the loop. The clear is needed because a moved-from vector has no
        // specified content.
        auto works = std::move(held);
        held.clear();
        for (auto& work : works) work();
    }

    // Seconds. It starts away from zero, so a timeline that used the raw clock value instead of
    // the time since Play would show up.
    double now = 100.0;
    std::vector<std::function<void()>> held;
};

std::string SoundPath(const std::string& name) {
    return TextResources::Resolve(std::string(AudioClip::Folder) + "/" + name + ".wav");
}

// The worker's conversion, taken up as frames would; false when it never came.
bool FinishLoading(const AudioClip& clip) {
    // Real time, not the fixture's clock, because the worker runs on a real thread. The limit
    // turns a conversion that never ends into a test failure instead of a hang.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (clip.loadState() == AudioDataLoadState::Loading && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        AudioSystem::Update();
    }
    // A failed load also counts as finished, so callers still check for Loaded themselves.
    return clip.loadState() != AudioDataLoadState::Loading;
}

TEST_F(AudioTest, GameMixerHasItsGroupsAndParametersAndGainsMultiply) {
    auto mixer = AudioMixer::LoadBuiltin("AudioMixer");
    ASSERT_NE(mixer, nullptr);
    // Loading the same name twice gives the same object.
    EXPECT_EQ(AudioMixer::LoadBuiltin("AudioMixer"), mixer);
    EXPECT_EQ(AudioMixer::LoadBuiltin("Other"), nullptr);
    for (const char* name : {"Music", "Ui", "Fxs"}) ASSERT_EQ(mixer->FindMatchingGroups(name).size(), 1u) << name;
    EXPECT_EQ(mixer->FindMatchingGroups("Ui")[0]->path(), "Master/Sounds/Ui");
    EXPECT_TRUE(mixer->FindMatchingGroups("i").empty()) << "a name matches whole path parts only";
    for (const char* p : {"MasterVolume", "MusicVolume", "SoundsVolume", "UiVolume", "FxsVolume"}) {
        // Starts at a value other than the expected 0, so the check proves that GetFloat wrote to
        // it.
        float db = 1.0f;
        EXPECT_TRUE(mixer->GetFloat(p, db)) << p;
        EXPECT_EQ(db, 0.0f);
    }
    EXPECT_FALSE(mixer->SetFloat("Nope", 0.0f));

    auto ui = mixer->FindMatchingGroups("Ui")[0];
    // About -6.02 dB, which is a factor of 0.5. With the sounds group and the Ui group both at 0.5
    // and the master at 0 dB, the gain is 0.5 * 0.5 = 0.25.
    mixer->SetFloat("SoundsVolume", 20.0f * std::log10(0.5f));
    mixer->SetFloat("UiVolume", 20.0f * std::log10(0.5f));
    EXPECT_NEAR(ui->Gain(), 0.25f, 1e-5);
    mixer->SetFloat("MasterVolume", -80.0f);
    // By the plain formula -80 dB would be 0.0001, so the exact zero shows that this level is
    // treated as full silence.
    EXPECT_EQ(ui->Gain(), 0.0f) << "-80 dB is silence";
}

TEST_F(AudioTest, SourceTimelineRunsOnTheClockWithOrWithoutDevice) {
    auto go = GameObject::Create("Player");
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(AudioClip::CreateSilent("Beep", 1.0f));
    ASSERT_NEAR(source->clip()->length(), 1.0f, 1e-3);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    now += 0.4;
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    now += 5.0; // paused time does not count
    source->UnPause();
    EXPECT_NEAR(source->time(), 0.4f, 1e-4);
    // The position becomes 0.4 + 0.59 = 0.99, just inside the one-second clip; the next 0.02 takes
    // it to 1.01, past the end. Both keep clear of the small tolerance allowed for the clip's
    // length.
    now += 0.59;
    EXPECT_TRUE(source->isPlaying());
    now += 0.02;
    EXPECT_FALSE(source->isPlaying()) << "the clip has ended";
    source->Play();
    EXPECT_TRUE(source->isPlaying()) << "Play starts over";
    source->SetLoop(true);
    // Three full rounds and a quarter: 3.25 s on a one-second loop leaves the position at 0.25.
    now += 3.25;
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 1e-3);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, DummyDriverOpensAndGameSoundsLoadFromAssets) {
    ASSERT_TRUE(AudioSystem::EnsureOpen()) << "SDL_AUDIODRIVER=dummy gives a device";
    for (const char* name : {"Click_Open", "Click_Close", "Main"}) {
        auto op = Assets::LoadAssetsAsync<AudioClip>({name});
        ASSERT_EQ(op->Result().size(), 1u) << name;
        auto clip = op->Result()[0];
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.03f) << name;
        ASSERT_TRUE(FinishLoading(*clip)) << name;
        EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded) << name;
        EXPECT_NE(clip->NativeChunk(), nullptr);
    }
    auto none = Assets::LoadAssetsAsync<AudioClip>({"NoSuchSound"});
    EXPECT_TRUE(none->Result().empty());

    auto mixer = AudioMixer::LoadBuiltin("AudioMixer");
    auto go = GameObject::Create("Player");
    auto* source = go->AddComponent<AudioSource>();
    source->SetOutputAudioMixerGroup(mixer->FindMatchingGroups("Fxs")[0]);
    // 4410 samples at 44100 Hz make a tone of 0.1 s.
    source->SetClip(AudioClip::Create("Tone", std::vector<float>(4410, 0.25f), 44100));
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    mixer->SetFloat("FxsVolume", -80.0f);
    // The source's own volume is still 0.5; the silent group alone brings the product to zero.
    EXPECT_EQ(source->EffectiveGain(), 0.0f);
    GameObject::Destroy(go.get()); // halts its channel
}

TEST_F(AudioTest, FileClipsConvertOffTheMainThreadToTheBytesTheMixerMakes) {
    // The device must be open before the reference is loaded, because SDL_mixer converts a file to
    // the format of the opened device.
    ASSERT_TRUE(AudioSystem::EnsureOpen());
    HoldConversions();
    for (const char* name : {"Main", "Click_Open"}) {
        const std::string path = SoundPath(name);
        ASSERT_FALSE(path.empty()) << name;
        Mix_Chunk* reference = Mix_LoadWAV(path.c_str());
        ASSERT_NE(reference, nullptr) << name;
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        // Bytes divided by the size of one frame, then by the rate. For 16-bit stereo at 44100 Hz
        // a frame is 2 * 2 = 4 bytes, so 176400 bytes are 44100 frames, or 1 s. The first division
        // is done in integers and counts whole frames.
        const double seconds =
            static_cast<double>(reference->alen / static_cast<Uint32>(SDL_AUDIO_BITSIZE(format) / 8 * channels)) / frequency;

        auto clip = AudioClip::LoadFile(name, path);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loading) << name;
        EXPECT_EQ(clip->NativeChunk(), nullptr) << name;
        EXPECT_NEAR(clip->length(), seconds, 1e-3) << name << ": the file's length is known at once";
        // An update with the work still held must change nothing; the state moves on only after
        // the work has run and another update follows.
        AudioSystem::Update();
        EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loading) << name << ": not taken up before the work is done";

        RunHeldConversions();
        AudioSystem::Update();
        ASSERT_EQ(clip->loadState(), AudioDataLoadState::Loaded) << name;
        const auto* chunk = static_cast<const Mix_Chunk*>(clip->NativeChunk());
        ASSERT_NE(chunk, nullptr) << name;
        ASSERT_EQ(chunk->alen, reference->alen) << name;
        // Comparing bytes is valid only because the lengths were asserted equal just above.
        EXPECT_EQ(std::memcmp(chunk->abuf, reference->abuf, reference->alen), 0) << name << ": the player hears the same";
        EXPECT_EQ(chunk->volume, reference->volume) << name;
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(seconds)) << name;
        Mix_FreeChunk(reference);
    }
    EXPECT_EQ(AudioClip::LoadFile("Nope", SoundPath("Main") + ".missing"), nullptr) << "an unreadable file is no clip";
}

TEST_F(AudioTest, SourcesAskedToPlayALoadingClipStartWhenItIsReady) {
    ASSERT_TRUE(AudioSystem::EnsureOpen());
    // Stops all channels, so the channel counts below come from this test's sources alone.
    Mix_HaltChannel(-1);
    HoldConversions();
    auto clip = AudioClip::LoadFile("Main", SoundPath("Main"));
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->loadState(), AudioDataLoadState::Loading);

    auto go = GameObject::Create("Players");
    auto add = [&] {
        auto* source = go->AddComponent<AudioSource>();
        // Leaves the explicit Play as the only thing that starts the source.
        source->SetPlayOnAwake(false);
        source->SetClip(clip);
        source->Play();
        return source;
    };
    AudioSource* played = add();
    AudioSource* paused = add();
    AudioSource* stopped = add();
    auto gone = GameObject::Create("Gone");
    auto* destroyed = gone->AddComponent<AudioSource>();
    destroyed->SetClip(clip);
    destroyed->Play();
    paused->Pause();
    stopped->Stop();
    // Destroyed while it waits for the clip, so finishing the load must cope with a waiting source
    // that no longer exists.
    GameObject::Destroy(gone.get());
    gone.reset();

    now += 3.0;
    EXPECT_TRUE(played->isPlaying()) << "a clip being loaded is not over";
    EXPECT_EQ(played->time(), 0.0f) << "its timeline waits for the clip";
    EXPECT_EQ(Mix_Playing(-1), 0) << "nothing reaches the device yet";

    RunHeldConversions();
    AudioSystem::Update();
    ASSERT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
    // Mix_Playing also counts paused channels, hence 2 here with 1 of them paused. The stopped and
    // the destroyed source get none.
    EXPECT_EQ(Mix_Playing(-1), 2) << "the played and the paused source got channels";
    EXPECT_EQ(Mix_Paused(-1), 1) << "the paused one stays paused";
    EXPECT_FALSE(stopped->isPlaying());
    now += 1.5;
    EXPECT_NEAR(played->time(), 1.5f, 1e-4) << "the timeline starts when the clip is heard";
    EXPECT_TRUE(paused->isPaused());
    EXPECT_EQ(paused->time(), 0.0f);
    paused->UnPause();
    EXPECT_EQ(Mix_Paused(-1), 0);
    // Since the clip became ready the clock has moved 1.5 + length - 1.0, half a second more than
    // the clip lasts, so the played source is over. The other was unpaused 1.5 s later and stands
    // at length - 1.0.
    now += clip->length() - 1.0;
    EXPECT_FALSE(played->isPlaying()) << "it ends a clip's length after it started";
    EXPECT_TRUE(paused->isPlaying()) << "paused before it was ready, it has a second to go";
    GameObject::Destroy(go.get());
}

TEST_F(AudioTest, ClipsStillConvertingAreDroppedCleanlyWhenTheDeviceOrTheClipGoes) {
    ASSERT_TRUE(AudioSystem::EnsureOpen());
    // The real worker: the long track is still being resampled while this goes on.
    auto kept = AudioClip::LoadFile("Main", SoundPath("Main"));
    auto dropped = AudioClip::LoadFile("Main", SoundPath("Main"));
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(dropped, nullptr);
    ASSERT_EQ(kept->loadState(), AudioDataLoadState::Loading);
    // Destroys the clip while its conversion may still be running.
    dropped.reset(); // the worker keeps its own samples
    auto go = GameObject::Create("Player");
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(kept);
    source->Play();

    // Closing settles the pending load as failed at once, without an update.
    AudioSystem::Close();
    EXPECT_EQ(kept->loadState(), AudioDataLoadState::Failed);
    EXPECT_EQ(kept->NativeChunk(), nullptr);
    now += 2.0;
    // The clock did not move between Play and Close, so 2.0 counts from either moment.
    EXPECT_NEAR(source->time(), 2.0f, 1e-4) << "a waiting source runs its timeline silently";
    // The length is known from loading the file and outlives the failed conversion.
    EXPECT_GT(kept->length(), 19.0f);

    // A device opened again loads anew; what the old conversions finish is never taken up.
    ASSERT_TRUE(AudioSystem::EnsureOpen());
    auto again = AudioClip::LoadFile("Main", SoundPath("Main"));
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(FinishLoading(*again));
    EXPECT_EQ(again->loadState(), AudioDataLoadState::Loaded);
    // Checked after the updates made while waiting for the new clip, which gave late results of
    // the old conversion a chance to be taken up.
    EXPECT_EQ(kept->loadState(), AudioDataLoadState::Failed);
    GameObject::Destroy(go.get());
}

TEST_F(AudioTest, ProcessQuitsWhileAClipIsConverting) {
    // This style runs the test binary again for the child instead of only forking, which matters
    // in a process that may already have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit codes 3 and 4 tell which precondition failed in the child; 0 means it got as far as
    // quitting during the load. std::exit runs static destructors but not those of locals, so the
    // clip is still alive while the process shuts down. The empty pattern accepts any error
    // output.
    EXPECT_EXIT(
        {
            if (!AudioSystem::EnsureOpen()) std::exit(3);
            auto clip = AudioClip::LoadFile("Main", SoundPath("Main"));
            if (!clip || clip->loadState() != AudioDataLoadState::Loading) std::exit(4);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// Needs no fixture, since it uses neither the clock nor the audio device. Two different values are
// set in turn, so a getter that returned a constant would fail.
TEST(ScreenTest, SleepTimeoutIsRememberedWithoutVideo) {
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
    Screen::SetSleepTimeout(SleepTimeout::SystemSetting);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
}

} // namespace
